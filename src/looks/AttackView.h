#pragma once
// On an attack's visual: draws the attack while it flies (an arrow, a bolt, an orb, a lobbed
// pot or shell on its arc with its shadow on the ground) and, when the attack ends, leaves the
// effect of its kind (a slash, sparks where a shot struck, a burst where a toss landed). The
// attack row's look chooses among the looks of its kind ("slash", "bash", "thrust", "smash";
// "arrow", "bolt", "orb"; "pot", "shell"); a row without one of its kind gets the first.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/ui/DrawList.h"

namespace Kolvar {

class Attack;
class BattleEffects;

class AttackView : public Platform::ComponentBase<AttackView> {
  public:
    Attack* attack = nullptr;
    BattleEffects* effects = nullptr;
    float drawHeight = 50;  // the picture's height over the attack's ground point
    float arcHeight = 160;  // a toss's highest point over its straight path

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void Draw(Platform::DrawContext& ctx) const override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

    // True when the views draw a look of this name for the attack kind (IDs::ATTACK_*).
    static bool KnowsLook(const std::string& name, int type);

  private:
    // The toss's progress from its release point to its spot, 0..1.
    float TossProgress() const;
    Platform::Vec3 start_{};
    bool started_ = false;
    int facing_ = 1;
};

}  // namespace Kolvar
