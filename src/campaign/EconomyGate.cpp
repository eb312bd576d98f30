/*
 * Puts a price check in front of the spawn buttons. OnStart wraps each active button's tap and
 * drop actions so that they pass through Allow, which pays from the gate that OnUpdate advances
 * with battle time.
 */
#include "campaign/EconomyGate.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "battle/LogicGame.h"
#include "data/UnitData.h"
#include "platform/engine/Scene.h"
#include "services/storage/SaveData.h"
#include "util/Ez.h"

namespace Kolvar {

void EconomyGate::OnStart() {
    if (!game) throw std::logic_error("EconomyGate on " + gameObject()->Path() + " needs game");
    std::vector<const UnitData*> kinds;
    for (BtnSpawn* button : game->listBtnSpawn) {
        if (!button->gameObject()->activeSelf()) continue;
        kinds.push_back(UnitData::GetData(button->id));
        std::function<void(int)> inner = std::move(button->act);
        // The wrapper owns the old action and holds this component's pointer, so the component
        // must live as long as the button can be used. Testing inner first means nothing is paid
        // when there is no action to run.
        button->act = [this, inner = std::move(inner)](int id) {
            if (inner && Allow(id)) inner(id);
        };
        std::function<void(int, float)> innerDrop = std::move(button->actDrop);
        button->actDrop = [this, innerDrop = std::move(innerDrop)](int id, float row) {
            if (innerDrop && Allow(id)) innerDrop(id, row);
        };
    }
    gate.Start(LevelEconomy::For(level), playerLv, kinds);
}

bool EconomyGate::Allow(int id) {
    // Free spawning skips the payment and the PLAYING test alike.
    if (!on) return true;
    if (!game || !game->PLAYING) return false;
    if (gate.TryPay(id)) return true;
    ++refused;
    return false;
}

void EconomyGate::OnUpdate() {
    if (game && game->PLAYING) gate.Step(Ez::TimeMod());
}

void EconomyGate::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(game);
}

EconomyGate* AddEconomyGate(Platform::Scene& scene, LogicGame& game, int level) {
    return scene.CreateObject("Economy")->AddComponentWith<EconomyGate>([&](EconomyGate& g) {
        g.game = &game;
        g.level = level;
        // Playing level 5 counts as at least player level 6, even when the record is lower.
        g.playerLv = std::max(SaveData::Instance().Lv(), level + 1);
    });
}

}  // namespace Kolvar
