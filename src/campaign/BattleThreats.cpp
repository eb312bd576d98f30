/*
 * Adds up, frame by frame, the harm each enemy kind could deal while attacking, then answers which
 * kind leads. It is an estimate from unit figures, not a count of hits that landed.
 */
#include "campaign/BattleThreats.h"

#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/UnitData.h"
#include "util/Ez.h"

namespace Kolvar {

int BattleThreats::Worst() const {
    int worst = 0;
    float most = 0;
    // The strict comparison gives a tie to the kind seen first.
    for (const auto& [id, harm] : tally_)
        if (harm > most) {
            most = harm;
            worst = id;
        }
    return worst;
}

float BattleThreats::Of(int id) const {
    for (const auto& [kind, harm] : tally_)
        if (kind == id) return harm;
    return 0;
}

void BattleThreats::OnUpdate() {
    if (!game || !game->PLAYING) return;
    const float dt = Ez::TimeMod();
    if (dt <= 0) return;
    for (const Unit* unit : game->listEnemy) {
        if (unit->core || unit->hp <= 0 || unit->status != UnitStatus::ATTACK || !unit->data)
            continue;
        // With damage 10, 2 attacks per second and 0.5 s of battle time, this adds 10.
        const float harm = static_cast<float>(unit->damage) * unit->data->attPerSecond * dt;
        auto it = tally_.begin();
        while (it != tally_.end() && it->first != unit->id)
            ++it;
        if (it == tally_.end())
            tally_.emplace_back(unit->id, harm);
        else
            it->second += harm;
    }
}

void BattleThreats::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
}

}  // namespace Kolvar
