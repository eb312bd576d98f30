/*
 * Compares the unit's uid and hp with those of the previous late update: a new uid sets the skin
 * and plays the spawn sound, a lower hp plays a hit or death sound. A negative uid is ignored.
 */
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
    if (!unit || !skeleton || !skeleton->skeleton() || unit->uid < 0) return;
    if (unit->uid != shownUid_) {
        // A new life: the team colours of its side, and its arrival heard.
        shownUid_ = unit->uid;
        // Starts from the new life's health, so the difference from the former life is not heard
        // as a hit.
        lastHp_ = unit->hp;
        const bool enemy = unit->IsEnemy();
        const UnitArt* kind = art ? art->Find(unit->id) : nullptr;
        skeleton->skeleton()->SetSkin(kind ? kind->Skin(enemy) : enemy ? "enemy" : "ally");
        if (sounds && !unit->core) sounds->PlaySpawn();
        return;
    }
    if (unit->hp < lastHp_ && sounds) {
        if (unit->hp <= 0)
            sounds->PlayDeath();
        else
            sounds->PlayHit();
    }
    // Rises are stored too: after healing from 40 to 60, a fall to 50 counts as a hit.
    lastHp_ = unit->hp;
}

}  // namespace Kolvar
