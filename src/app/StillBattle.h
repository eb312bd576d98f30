#pragma once
// The battle screen held still for measuring its frame: level 1 with units allied units of
// every kind spread over the field, 20 a row, and the game clock stopped (ManagerGame::
// TIME_SCALE 0; set it back to 1 when done). The benchmarks and the browser's "?bench=N" page
// draw it. The battle scene must be registered on the engine.

namespace Platform {
class Engine;
}

namespace Kolvar {

class LogicGame;

// Loads the battle scene now and holds it still; nullptr when the battle did not start.
LogicGame* StartStillBattle(Platform::Engine& engine, int units);

}  // namespace Kolvar
