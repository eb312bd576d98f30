#pragma once
// ManagerGame: the application manager. Its game-speed factor TIME_SCALE scales every battle
// timer and movement (1 normally, 0 while a tutorial step holds the game).

namespace Kolvar {

class ManagerGame {
  public:
    // The game-speed factor; 1 at start.
    static inline float TIME_SCALE = 1;
};

}  // namespace Kolvar
