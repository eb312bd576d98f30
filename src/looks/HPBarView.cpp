/*
 * Keeps a health bar's look in step with its unit by comparing a stored snapshot with the unit's
 * current values, and restyles only on a difference.
 */
#include "looks/HPBarView.h"

#include "battle/HPBar.h"
#include "battle/Unit.h"
#include "looks/MeshWriter.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Kolvar {

using Platform::Color;
using Platform::Vec3;

void HPBarView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(bar);
    visit(frame);
    visit(fill);
}

void HPBarView::OnLateUpdate() {
    Style();
    if (styled_.value().target != FrameData()) SetFrameData(styled_.value().target);
}

void HPBarView::Style() const {
    if (!bar || !bar->target || !fill) return;
    const Unit* target = bar->target;
    const bool enemy = target->IsEnemy();
    const Styled& was = styled_.value();
    // The id counts beside the pointer, since the same object under another id may need another
    // kind's bar height.
    if (target == was.target && target->id == was.id && target->hp == was.hp &&
        target->maxHP == was.maxHP && enemy == was.enemy)
        return;  // shows this already
    Restyle(target, enemy);
}

void HPBarView::Restyle(const Unit* target, bool enemy) const {
    styled_ = Styled{target, target->id, target->hp, target->maxHP, enemy};
    const UnitArt* kind = art ? art->Find(target->id) : nullptr;
    if (frame && kind) {
        Vec3 p = frame->LocalPosition();
        p.y = kind->barHeight;
        frame->SetLocalPosition(p);
    }
    // A maximum of 0 gives an empty share instead of a division by zero.
    const float f =
        target->maxHP > 0 ? static_cast<float>(target->hp) / static_cast<float>(target->maxHP) : 0;
    const Color full = TeamColor(enemy);
    // The mix meets the team colour at 0.3, so nothing jumps there: 15 of 100 health gives 0.15 /
    // 0.3, halfway.
    fill->color = f < 0.3f ? Mix(GetTheme().colors.lowHealth, full, f / 0.3f) : full;
}

}  // namespace Kolvar
