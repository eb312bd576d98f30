#pragma once
// EventHitParams: the payload of "EVENT_HIT", raised by a unit each time it is hit.

namespace Kolvar {

class Unit;

struct EventHitParams {
    Unit* target = nullptr;  // the unit that was hit
    int damage = 0;          // the damage of the hit as worked out, before health is clamped at 0
};

}  // namespace Kolvar
