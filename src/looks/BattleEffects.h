#pragma once
// Short-lived pictures left by attacks: the arc of a blow, the sparks of a shot's hit, the
// burst of a landing shell. A fixed number of slots, drawn in front of the field's units;
// when all are taken the oldest gives way.

#include <array>
#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawList.h"

namespace Kolvar {

class BattleEffects : public Platform::ComponentBase<BattleEffects> {
  public:
    enum class Kind { Slash, Thrust, Smash, Spark, Burst, Blast };
    // Starts an effect at a field position; direction +1 faces right, -1 left.
    void Add(Kind kind, Platform::Vec3 at, int direction, Platform::Color tint, float size = 1);

    void OnUpdate() override;
    void Draw(Platform::DrawContext& ctx) const override;

  private:
    struct Effect {
        Kind kind = Kind::Slash;
        Platform::Vec3 at;
        int direction = 1;
        Platform::Color tint;
        float size = 1, age = 0, life = 0;  // life 0: the slot is free
    };
    std::array<Effect, 96> effects_{};
    int next_ = 0;
};

}  // namespace Kolvar
