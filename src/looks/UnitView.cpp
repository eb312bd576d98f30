#include "looks/UnitView.h"

#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "looks/BattleSounds.h"
#include "looks/UnitArt.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonComponent.h"

namespace Kolvar {

void UnitView::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(unit);
    visit(skeleton);
    visit(game);
    visit(sounds);
}

void UnitView::OnLateUpdate() {
    // Most frames see the same life at the same health: two comparisons.
    if (!unit || !skeleton || !skeleton->skeleton() || unit->uid < 0) return;
    if (unit->uid != shownUid_) return NewLife();
    if (unit->hp < lastHp_ && sounds) Hurt();
    lastHp_ = unit->hp;
}

void UnitView::NewLife() {
    // The team colours of its side, and its arrival heard.
    shownUid_ = unit->uid;
    lastHp_ = unit->hp;
    const bool enemy = unit->IsEnemy();
    const UnitArt* kind = art ? art->Find(unit->id) : nullptr;
    skeleton->skeleton()->SetSkin(kind ? kind->Skin(enemy) : enemy ? "enemy" : "ally");
    if (sounds && !unit->core) sounds->PlaySpawn();
}

void UnitView::Hurt() {
    if (unit->hp <= 0)
        sounds->PlayDeath();
    else
        sounds->PlayHit();
}

}  // namespace Kolvar
