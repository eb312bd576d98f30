#pragma once
// A small battle field for the battle's cases: tables of our own (written to a resources folder
// of the case), a tiny skeleton with the battle's five animations, two cores at -800 and +800,
// one unit template per test kind, one attack template per attack kind, a health bar, a damage
// number and a spawn button, and a LogicGame over them reading a level file of the case.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/Attack.h"
#include "battle/BtnSpawn.h"
#include "battle/HPBar.h"
#include "battle/HPLoss.h"
#include "battle/LogicGame.h"
#include "battle/Unit.h"
#include "data/AttackData.h"
#include "data/UnitData.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/WorldSkeleton.h"
#include "platform/ui/Text.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "support/CaseFolder.h"
#include "support/EngineFixture.h"
#include "ui/ProgressImage.h"
#include "util/Ez.h"

namespace KolvarTest {

namespace fs = std::filesystem;

// Kinds of the test tables.
enum Kind {
    kWalker = 1,   // melee, straight ahead, speed 60, reach 100, attack [90, 45]
    kBlocker = 2,  // melee, lines up, speed 100, spots [400, 200], attack [90, 50]
    kRunner = 3,   // melee, to the core only, speed 100, reach 80
    kTosser = 4,   // toss [100, 50] at 500 per second, reach 100, stands still
    kShooter = 5,  // shot [30, 35] at 600 per second, reach 400, stands still
    kStatue = 6,   // movement type 3: never moves nor attacks
    kCritter = 7,  // like the walker, always critical
    kAllyCore = 100,
    kEnemyCore = 500
};

inline const char* const kTestUnits = R"([
  {"id": 100, "name": "Ally Core", "hp": 1000, "att": 10, "attID": 9, "attValue": 1, "attPerSecond": 0, "attRange": 400, "moveType": 0, "moveValue": [0, 0, 0], "active": true},
  {"id": 500, "name": "Enemy Core", "hp": 1000, "att": 10, "attID": 9, "attValue": 1, "attPerSecond": 0, "attRange": 400, "moveType": 0, "moveValue": [0, 0, 0], "active": true},
  {"id": 1, "name": "Walker", "hp": 100, "att": 10, "attID": 1, "attValue": 1, "attPerSecond": 1, "attRange": 100, "critRate": 0, "moveType": 0, "moveValue": [60, 400, 200], "active": true},
  {"id": 2, "name": "Blocker", "hp": 100, "att": 10, "attID": 2, "attValue": 1, "attPerSecond": 1, "attRange": 100, "moveType": 1, "moveValue": [100, 400, 200], "active": true},
  {"id": 3, "name": "Runner", "hp": 100, "att": 10, "attID": 1, "attValue": 1, "attPerSecond": 1, "attRange": 80, "moveType": 2, "moveValue": [100, 0, 0], "active": true},
  {"id": 4, "name": "Tosser", "hp": 100, "att": 10, "attID": 4, "attValue": 0, "attPerSecond": 1, "attRange": 100, "moveType": 0, "moveValue": [0, 400, 200], "active": true},
  {"id": 5, "name": "Shooter", "hp": 100, "att": 10, "attID": 5, "attValue": 2, "attPerSecond": 1, "attRange": 400, "moveType": 0, "moveValue": [0, 400, 200], "active": true},
  {"id": 6, "name": "Statue", "hp": 100, "att": 10, "attID": 1, "attValue": 1, "attPerSecond": 1, "attRange": 100, "moveType": 3, "moveValue": [60, 0, 0], "active": true},
  {"id": 7, "name": "Critter", "hp": 100, "att": 10, "attID": 1, "attValue": 1, "attPerSecond": 1, "attRange": 100, "critRate": 100, "moveType": 0, "moveValue": [60, 400, 200], "active": true}
])";

inline const char* const kTestAttacks = R"([
  {"id": 1, "type": 0, "name": "Slash", "range": [90, 45], "moveSpeed": 0},
  {"id": 2, "type": 0, "name": "Bash", "range": [90, 50], "moveSpeed": 0},
  {"id": 4, "type": 2, "name": "Pot", "range": [100, 50], "moveSpeed": 500},
  {"id": 5, "type": 1, "name": "Arrow", "range": [30, 35], "moveSpeed": 600},
  {"id": 9, "type": 1, "name": "Bolt", "range": [40, 80], "moveSpeed": 600}
])";

// idle 1 s; run 0.5 s; attack 0.2 s with its release at 0.1 s; get_hit_1 0.1 s; dead_1 0.2 s.
inline const char* const kTestFighter = R"({
  "name": "fighter",
  "bones": [{"name": "root"}],
  "events": {"attack": {}},
  "animations": {
    "idle": {"duration": 1},
    "run": {"duration": 0.5},
    "attack": {"duration": 0.2, "events": [{"time": 0.1, "name": "attack"}]},
    "get_hit_1": {"duration": 0.1},
    "dead_1": {"duration": 0.2}
  }
})";

// An empty level file text of n levels with waves given as JSON entry lists.
inline std::string LevelJson(const std::vector<std::vector<std::string>>& levels) {
    std::string text = "[";
    for (size_t l = 0; l < levels.size(); ++l) {
        text += (l ? "," : "") + std::string("{\"enemyHP\":10000,\"listWave\":[");
        for (size_t w = 0; w < levels[l].size(); ++w)
            text += (w ? "," : "") + std::string("{\"listObj\":[") + levels[l][w] + "]}";
        text += "]}";
    }
    return text + "]";
}

// One spawn entry's JSON.
inline std::string Entry(int id, float timeAppear, float x, float y, bool enemy = true,
                         float idle = 0, int type = 1) {
    return "{\"type\":" + std::to_string(type) + ",\"id\":" + std::to_string(id) +
           ",\"timeAppear\":" + std::to_string(timeAppear) +
           ",\"timeIdle\":" + std::to_string(idle) + ",\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + ",\"isEnemy\":" + (enemy ? "true" : "false") + "}";
}

class BattleWorld : public EngineFixture {
  protected:
    BattleWorld() {
        dir = KolvarTest::CaseFolder("kolvar-battle-");
        fs::remove_all(dir);
        fs::create_directories(dir / "Datas");
        Write(dir / "Datas" / "Unit.json", kTestUnits);
        Write(dir / "Datas" / "Attack.json", kTestAttacks);
        Write(dir / "Datas" / "Effect.json", "[]");
        Platform::Resources::SetRoot(dir.string());
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
        Kolvar::ManagerEvent::ClearEvent();
        Kolvar::ManagerScene::IsTest = false;
        Kolvar::SaveData::Instance().lv = 0;
        Platform::Random::InitState(7);
        asset = Platform::SkeletonJson::Read(kTestFighter, "fighter.json");
    }
    ~BattleWorld() override {
        Kolvar::UnitData::Unload();
        Kolvar::AttackData::Unload();
        Platform::Resources::SetRoot("");
        Kolvar::ManagerEvent::ClearEvent();
        Kolvar::ManagerScene::IsTest = false;
        Kolvar::ManagerGame::TIME_SCALE = 1;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // A unit object under the field with the test skeleton, a controller and a release point at
    // its feet.
    Kolvar::Unit* MakeUnit(int id, bool core = false) {
        Platform::GameObject* object = Make("Unit " + std::to_string(id), field);
        Platform::GameObject* visual = Make("Visual", object);
        visual->AddComponentWith<Platform::WorldSkeleton>(
            [&](Platform::WorldSkeleton& s) { s.skeletonDataAsset = asset; });
        auto* controller = visual->AddComponent<Kolvar::ManagerSkeleton>();
        Platform::GameObject* point = Make("AttackPoint", visual);
        return object->AddComponentWith<Kolvar::Unit>([&](Kolvar::Unit& u) {
            u.id = id;
            u.core = core;
            u.range = 100;
            u.anim = controller;
            u.attackPoint = point;
        });
    }

    // The field, the pools and the battle over the level file text levels (not started yet).
    Kolvar::LogicGame* BuildBattle(const std::string& levels,
                                   std::vector<int> kinds = {kWalker, kBlocker, kRunner, kTosser,
                                                             kShooter, kStatue, kCritter}) {
        levelFile = (dir / "levels.json").string();
        Write(levelFile, levels);
        Platform::GameObject* battleObject = Make("Battle");
        field = Make("Field");
        Kolvar::Unit* ally = MakeUnit(kAllyCore, true);
        ally->gameObject()->SetLocalPosition({-800, 0, 0});
        Kolvar::Unit* enemy = MakeUnit(kEnemyCore, true);
        enemy->gameObject()->SetLocalPosition({800, 0, 0});
        std::vector<Kolvar::Unit*> units;
        for (int kind : kinds)
            units.push_back(MakeUnit(kind));
        std::vector<Kolvar::Attack*> attacks;
        for (const Kolvar::AttackData& a : Kolvar::AttackData::ListAttackData())
            attacks.push_back(
                Make("Attack", field)->AddComponentWith<Kolvar::Attack>([&](Kolvar::Attack& at) {
                    at.id = a.id;
                }));
        Platform::GameObject* barObject = Make("HPBar", field);
        auto* fill = Make("Fill", barObject)->AddComponent<Platform::Image>();
        auto* progress = fill->gameObject()->AddComponentWith<Kolvar::ProgressImage>(
            [&](Kolvar::ProgressImage& p) { p.img = fill; });
        auto* bar = barObject->AddComponentWith<Kolvar::HPBar>(
            [&](Kolvar::HPBar& b) { b.progressImage = progress; });
        Platform::GameObject* numberObject = Make("HPLoss", field);
        auto* text = Make("Text", numberObject)->AddComponent<Platform::Text>();
        auto* number = numberObject->AddComponentWith<Kolvar::HPLoss>(
            [&](Kolvar::HPLoss& h) { h.txt = text; });
        auto* button = Make("Button", field)->AddComponent<Kolvar::BtnSpawn>();
        return battleObject->AddComponentWith<Kolvar::LogicGame>([&](Kolvar::LogicGame& g) {
            g.LOAD_PATH = levelFile;
            g.coreAlly = ally;
            g.coreEnemy = enemy;
            g.listUnit = units;
            g.listAttack = attacks;
            g.listHPBar = {bar};
            g.listHPLoss = {number};
            g.listBtnSpawn = {button};
        });
    }

    // Steps frames until the battle clock has passed seconds (at most a minute of frames).
    void RunUntil(const Kolvar::LogicGame* game, float seconds) {
        for (int i = 0; i < 3600 && !(game->timer > seconds); ++i)
            Step();
    }

    // The living unit of a side with this kind, or nullptr.
    static Kolvar::Unit* FindOn(const std::vector<Kolvar::Unit*>& side, int id) {
        for (Kolvar::Unit* u : side)
            if (u->id == id && !u->core) return u;
        return nullptr;
    }

    fs::path dir;
    std::string levelFile;
    Platform::GameObject* field = nullptr;
    std::shared_ptr<Platform::SkeletonDataAsset> asset;
};

}  // namespace KolvarTest
