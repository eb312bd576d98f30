#include "tools/SimBattle.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "app/BattleScreen.h"
#include "battle/LogicGame.h"
#include "campaign/CampaignProgress.h"
#include "campaign/EconomyGate.h"
#include "campaign/UnitUpgrades.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "tools/SimBattlePasses.h"

namespace Kolvar {

namespace {

// Seconds between two looks at the buttons, and between taps without the food rule.
constexpr float kLookEvery = 0.25f;
constexpr float kFreeTapEvery = 1.0f;

// The spawn buttons of the battle, with their kinds' costs, cheapest first.
struct Choice {
    BtnSpawn* button = nullptr;
    int cost = 0;
    int requireLv = 0;
    int sent = 0;     // taps of this kind so far
    float share = 0;  // the planned player's share of its sends (0 for the others)
};

// What the planned player reads of a kind: a splash kind has no target limit (its blast answers
// a crowd); the fastest kind meets a rush before it reaches the body.
bool Splashes(const UnitData& kind) {
    return kind.attValue == 0;
}
int Speed(const Choice& c) {
    const std::vector<int>& move = UnitData::GetData(c.button->id)->moveValue;
    return move.empty() ? 0 : move[0];
}

std::vector<Choice> Choices(const LogicGame& game) {
    std::vector<Choice> list;
    for (BtnSpawn* button : game.listBtnSpawn) {
        if (!button->gameObject()->activeSelf()) continue;
        const UnitData* kind = UnitData::GetData(button->id);
        if (kind) list.push_back({button, kind->cost, kind->requireLv, 0, 0});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Choice& a, const Choice& b) { return a.cost < b.cost; });
    return list;
}

// The scripted player.
class Player {
  public:
    Player(SimStrategy strategy, std::vector<Choice> choices, const EconomyGate* gate, int playerLv)
        : strategy_(strategy), choices_(std::move(choices)), gate_(gate) {
        std::erase_if(choices_, [&](const Choice& c) { return playerLv < c.requireLv; });
        if (strategy_ == SimStrategy::Planned) PlanShares();
    }

    // The button to tap now, or nullptr.
    BtnSpawn* Pick(float clock) {
        if (strategy_ == SimStrategy::Idle || choices_.empty() || clock < nextLook_) return nullptr;
        nextLook_ = clock + (gate_ ? kLookEvery : kFreeTapEvery);
        switch (strategy_) {
            case SimStrategy::Cheapest:
                for (const Choice& c : choices_)
                    if (Ready(c)) return c.button;
                return nullptr;
            case SimStrategy::Strongest:
                return Ready(choices_.back()) ? choices_.back().button : nullptr;
            case SimStrategy::Mix: {
                // The kind sent least so far among those it can send; the dearer on a tie.
                Choice* best = nullptr;
                for (Choice& c : choices_)
                    if (Ready(c) && (!best || c.sent <= best->sent)) best = &c;
                if (!best) return nullptr;
                ++best->sent;
                return best->button;
            }
            case SimStrategy::Planned:
                return PickPlanned();
            case SimStrategy::Idle:
                break;
        }
        return nullptr;
    }

  private:
    // The planned player's ratio: one of the cheapest kind for each splash kind, or, before any
    // splash kind is open, two of the cheapest for one of the fastest other kind.
    void PlanShares() {
        if (choices_.empty()) return;
        Choice& body = choices_.front();
        body.share = 1;
        bool splash = false;
        for (Choice& c : choices_)
            if (Splashes(*UnitData::GetData(c.button->id))) c.share = 1, splash = true;
        if (splash || choices_.size() < 2) return;
        body.share = 2;
        Choice* fast = &choices_[1];
        for (Choice& c : choices_)
            if (&c != &body && Speed(c) > Speed(*fast)) fast = &c;
        fast->share = 1;
    }

    // The kind furthest behind its share, among those not cooling down; the player waits for
    // the food to send it rather than sending something else meanwhile.
    BtnSpawn* PickPlanned() {
        Choice* next = nullptr;
        auto behind = [](const Choice& c) { return static_cast<float>(c.sent) / c.share; };
        for (Choice& c : choices_) {
            if (c.share <= 0) continue;
            if (gate_ && gate_->Gate().Check(c.button->id) == SpawnBlock::Cooldown) continue;
            if (!next || behind(c) < behind(*next) ||
                (behind(c) == behind(*next) && c.cost > next->cost))
                next = &c;
        }
        if (!next || !Ready(*next)) return nullptr;
        ++next->sent;
        return next->button;
    }

    bool Ready(const Choice& c) const {
        return !gate_ || gate_->Gate().Check(c.button->id) == SpawnBlock::None;
    }
    SimStrategy strategy_;
    std::vector<Choice> choices_;
    const EconomyGate* gate_;
    float nextLook_ = 0;
};

}  // namespace

const char* SimStrategyName(SimStrategy s) {
    switch (s) {
        case SimStrategy::Idle:
            return "idle";
        case SimStrategy::Cheapest:
            return "cheapest";
        case SimStrategy::Mix:
            return "mix";
        case SimStrategy::Strongest:
            return "strongest";
        case SimStrategy::Planned:
            return "planned";
    }
    return "?";
}

std::optional<SimResult> RunSimBattle(const SimSetup& setup, std::string& error) {
    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine, setup.dt);
    RegisterBattleScreen(engine, setup.levelFile);
    Platform::Random::InitState(setup.seed);
    ManagerScene::IsTest = true;
    ManagerScene::Level = setup.level;
    ManagerScene::Wave = 0;
    ManagerScene::EditorLoadPath = setup.levelFile;
    LogicGame* game = nullptr;
    try {
        engine.LoadSceneNow(ManagerScene::BATTLE_SCENE);
        game = FindBattle(engine.scene());
    } catch (const std::exception& e) {
        error = std::string("the battle screen cannot be built: ") + e.what();
        return std::nullopt;
    }
    if (!game) {
        error = "the battle screen has no battle";
        return std::nullopt;
    }
    SimBattlePasses passes;
    game->trace = &passes;
    game->applyEnemyHP = setup.economy;
    if (!setup.upgrades.empty()) {
        CampaignProgress progress;
        progress.upgrades = setup.upgrades;
        UnitUpgrades::SendUpgraded(*game, progress);
    }
    EconomyGate* gate = nullptr;
    if (setup.economy) {
        gate = AddEconomyGate(engine.scene(), *game, setup.level);
        gate->playerLv = setup.level + 1;  // a player who has just reached this level
    }
    backend.Step();
    if (!game->PLAYING && game->frame == 0) {
        ManagerScene::IsTest = false;
        error = "the battle cannot start on level " + std::to_string(setup.level);
        return std::nullopt;
    }
    Player player(setup.strategy, Choices(*game), gate, setup.level + 1);
    SimResult result;
    while (game->PLAYING && game->timer < setup.maxSeconds) {
        if (BtnSpawn* button = player.Pick(game->timer)) {
            button->OnClickSpawn();
            ++result.taps;
        }
        backend.Step();
        passes.AfterFrame(*game);
    }
    const bool allyDown = game->coreAlly->hp <= 0, enemyDown = game->coreEnemy->hp <= 0;
    result.winner = allyDown == enemyDown ? "none" : allyDown ? "enemy" : "ally";
    result.seconds = game->timer;
    result.allyHp = game->coreAlly->hp;
    result.allyMaxHP = game->coreAlly->maxHP;
    result.enemyHp = game->coreEnemy->hp;
    result.enemyMaxHP = game->coreEnemy->maxHP;
    result.enemyUnits = passes.EnemyUnits();
    result.passed = passes.Passed();
    game->trace = nullptr;
    return result;
}

}  // namespace Kolvar
