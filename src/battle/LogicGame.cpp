#include "battle/LogicGame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/BattleTrace.h"
#include "battle/EventHitParams.h"
#include "battle/LogicAPI.h"
#include "data/LevelCheck.h"
#include "data/LevelFile.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "services/events/EventGame.h"
#include "services/storage/SaveData.h"
#include "util/Ez.h"

namespace Kolvar {

namespace {

// Units one side is expected to field at once, for the room its list starts with.
constexpr size_t kSideRoom = 128;

EventHandler HitHandler(LogicGame* game) {
    return EventHandler::Of(game, &LogicGame::OnHit);
}

}  // namespace

// ---- Set-up -----------------------------------------------------------------------------------

void LogicGame::OnStart() {
    if (!coreAlly || !coreEnemy)
        throw std::runtime_error("the battle has no cores: its screen was not built whole");
    ManagerEvent::RegEvent(EventGame::EVENT_HIT, HitHandler(this));
    SetUpButtons();
    FreePools();
    ChooseLevel();
    PlaceCores();
    listSpawn.clear();
    for (const WorldEditor::Object& entry : level.listWave[wave].listObj)
        listSpawn.push_back(&entry);
    PLAYING = true;
    if (trace) trace->OnStart(*this);
}

void LogicGame::SetUpButtons() {
    Ez::Refresh(listBtnSpawn);
    for (Unit* member : listUnit) {
        if (member->core) continue;
        BtnSpawn* button = Ez::GetClone(listBtnSpawn);
        button->Init(
            member->id, [this](int id) { OnClickSpawn(id); },
            [this](int id, float row) { OnDropSpawn(id, row); });
    }
}

void LogicGame::FreePools() {
    Ez::Refresh(listHPBar);
    Ez::Refresh(listHPLoss);
    Ez::Refresh(listUnit);
    for (Unit* member : listUnit)
        member->inSide = false;  // the side lists start empty
    Ez::Refresh(listAttack);
    barIndex_.Read(listHPBar);
    numberIndex_.Read(listHPLoss);
    unitIndex_.Read(listUnit);
    attackIndex_.Read(listAttack);
}

void LogicGame::ChooseLevel() {
    const bool test = ManagerScene::IsTest;
    const std::string& path = test ? ManagerScene::EditorLoadPath : LOAD_PATH;
    int levelIndex = test ? ManagerScene::Level : SaveData::Instance().lv;
    const int waveIndex = test ? ManagerScene::Wave : 0;

    const std::string text = WorldEditor::LevelFile::LoadText(path);
    std::optional<std::vector<WorldEditor::Level>> levels = WorldEditor::LevelFile::Read(text);
    if (!levels)
        throw std::runtime_error("the level file " + path + " cannot be read as a level list");
    // An index the file does not hold is named with what the file holds, instead of reading
    // past the list.
    const int levelCount = static_cast<int>(levels->size());
    if (!test) levelIndex = SavedLevelIn(levelIndex, levelCount, path);
    if (levelIndex < 0 || levelIndex >= levelCount)
        throw std::out_of_range("level index " + std::to_string(levelIndex) + " is not in " + path +
                                ", which holds " + std::to_string(levelCount) +
                                (levelCount == 1 ? " level" : " levels") + " (0 to " +
                                std::to_string(levelCount - 1) + ")");
    const int waveCount = static_cast<int>((*levels)[levelIndex].listWave.size());
    if (waveIndex < 0 || waveIndex >= waveCount)
        throw std::out_of_range("wave index " + std::to_string(waveIndex) + " is not in level " +
                                std::to_string(levelIndex) + " of " + path + ", which holds " +
                                std::to_string(waveCount) + (waveCount == 1 ? " wave" : " waves"));
    // An entry naming a kind the roster lacks would field another kind in its place.
    std::vector<int> roster;
    for (const Unit* member : listUnit)
        if (std::find(roster.begin(), roster.end(), member->id) == roster.end())
            roster.push_back(member->id);
    const std::string unknown =
        LevelCheck::FirstUnknownUnit((*levels)[levelIndex], levelIndex, roster);
    if (!unknown.empty()) throw std::runtime_error("the level file " + path + ": " + unknown);
    level = std::move((*levels)[levelIndex]);
    wave = waveIndex;
    if (test) ManagerScene::IsTest = false;
}

int LogicGame::SavedLevelIn(int saved, int levelCount, const std::string& path) {
    if (levelCount == 0 || (saved >= 0 && saved < levelCount)) return saved;
    // The player's level beyond the file (a damaged record, or a shorter file): the nearest
    // level it holds, the last one for a level beyond its end.
    const int last = saved < 0 ? 0 : levelCount - 1;
    Platform::Log::Warning("The saved level " + std::to_string(saved + 1) + " is not in " + path +
                           ", which holds " + std::to_string(levelCount) +
                           (levelCount == 1 ? " level" : " levels") + "; playing level " +
                           std::to_string(last + 1));
    SaveData::Instance().lv = last;
    return last;
}

void LogicGame::PlaceCores() {
    // Room for a full field up front, so that joining a side does not grow the list mid-battle.
    listAlly.reserve(kSideRoom);
    listEnemy.reserve(kSideRoom);
    listAlly.push_back(coreAlly);
    listEnemy.push_back(coreEnemy);
    nextUid_ = 0;
    auto act = [this](const Platform::Vec3& pos, int id, const AttackValue& value,
                      std::vector<Unit*>& listTarget) { CreateAttack(pos, id, value, listTarget); };
    coreAlly->Init(1, 1, act, listEnemy, 0);
    coreAlly->uid = nextUid_++;
    coreAlly->trace = trace;
    coreAlly->targetIndex = &enemyIndex_;
    coreAlly->inSide = true;
    coreAlly->sideIndex = 0;
    coreEnemy->Init(1, 1, act, listAlly, 0);
    if (applyEnemyHP && level.enemyHP > 0) coreEnemy->maxHP = coreEnemy->hp = level.enemyHP;
    coreEnemy->uid = nextUid_++;
    coreEnemy->trace = trace;
    coreEnemy->targetIndex = &allyIndex_;
    coreEnemy->inSide = true;
    coreEnemy->sideIndex = 0;
    allyIndex_.Drop();
    enemyIndex_.Drop();
}

// ---- Frames -----------------------------------------------------------------------------------

void LogicGame::OnUpdate() {
    if (!PLAYING) return;
    ++frame;
    CheckSpawn();
    Move();
}

void LogicGame::OnDestroy() {
    ManagerEvent::RemoveEvent(EventGame::EVENT_HIT, HitHandler(this));
}

void LogicGame::CheckSpawn() {
    timer += Ez::TimeMod();

    // The next wave, once every entry is out and the enemy side is down to its core.
    if (listSpawn.empty() && listEnemy.size() == 1 &&
        wave < static_cast<int>(level.listWave.size()) - 1) {
        ++wave;
        for (const WorldEditor::Object& entry : level.listWave[wave].listObj)
            listSpawn.push_back(&entry);
        if (trace) trace->OnWave(wave);
    }

    // Due entries, last to first: entries due together join their side in reverse order.
    const auto due = [this](const WorldEditor::Object* entry) {
        return LevelCheck::IsDue(timer, entry->timeAppear);
    };
    for (int i = static_cast<int>(listSpawn.size()) - 1; i >= 0; --i) {
        const WorldEditor::Object* entry = listSpawn[i];
        // An entry that is not a unit places nothing; dropping it lets the later waves load.
        if (!due(entry) || entry->type != LevelCheck::kTypeUnit) continue;
        Unit* unit = unitIndex_.Take(listUnit, entry->id);
        Ez::SetLpos(unit, {entry->x, entry->y, entry->y});
        StartLife(unit, entry->isEnemy, entry->timeIdle, false);
    }
    std::erase_if(listSpawn, due);  // in one pass, keeping the order of those left
}

void LogicGame::StartLife(Unit* unit, bool enemy, float idle, bool byTap) {
    unit->Init(
        1, 1,
        [this](const Platform::Vec3& pos, int id, const AttackValue& value,
               std::vector<Unit*>& listTarget) { CreateAttack(pos, id, value, listTarget); },
        enemy ? listAlly : listEnemy, idle);
    if (byTap && !enemy && actPlayerUnit) actPlayerUnit(*unit);
    unit->uid = nextUid_++;
    unit->trace = trace;
    unit->targetIndex = enemy ? &allyIndex_ : &enemyIndex_;
    unit->inSide = true;
    std::vector<Unit*>& side = enemy ? listEnemy : listAlly;
    unit->sideIndex = static_cast<int>(side.size());
    side.push_back(unit);
    (enemy ? enemyIndex_ : allyIndex_).Drop();
    if (trace) trace->OnSpawn(*unit, enemy, byTap);
}

void LogicGame::Move() {
    // While one side steps, the other stands: the index of the standing side holds, and the
    // stepping side's is dropped. The enemies have not moved since their step of the last frame
    // (joining drops their index): one built after it, for the hits of that frame, still holds.
    const int64_t now = Platform::Time::FrameCount();
    enemyIndex_.Carry(now - 1, now);
    allyIndex_.Drop();
    StepSide(listAlly);
    enemyIndex_.Drop();
    StepSide(listEnemy);
    // The allies have not moved since the enemies' pass built their index: it keeps the units
    // left. The enemies' index was dropped before they moved.
    RemoveDead(listAlly, allyIndex_);
    enemyIndex_.Drop();
    RemoveDead(listEnemy, enemyIndex_);
    CheckEnd();
}

void LogicGame::StepSide(const std::vector<Unit*>& side) {
    // Each step reads the unit, its object and its animation controller, which lie anywhere on
    // the heap: the units a few ahead are asked for while this one steps, and their object and
    // controller half as far ahead (when the unit has arrived). A step changes no side list.
    constexpr size_t kAhead = 4, kPartsAhead = 2;
    for (size_t i = 0; i < side.size(); ++i) {
        if (i + kAhead < side.size()) __builtin_prefetch(side[i + kAhead]);
        if (i + kPartsAhead < side.size()) {
            const Unit* next = side[i + kPartsAhead];
            __builtin_prefetch(next->gameObject());
            if (next->anim) next->anim->PrefetchStarted();
        }
        side[i]->Move();
    }
}

void LogicGame::RemoveDead(std::vector<Unit*>& side, ScanIndex& index) {
    // One pass: each unit's hp is read once (the units lie anywhere on the heap, so those a few
    // ahead are asked for meanwhile), the living move down over the dead in order, and each
    // unit's index after the pass is noted for the side's index.
    constexpr size_t kAhead = 8;
    if (newIndex_.capacity() < side.capacity()) newIndex_.reserve(side.capacity());
    newIndex_.resize(side.size());
    size_t next = 0;
    for (size_t i = 0; i < side.size(); ++i) {
        if (i + kAhead < side.size()) __builtin_prefetch(side[i + kAhead]);
        Unit* unit = side[i];
        if (unit->hp > 0) {
            newIndex_[i] = static_cast<int>(next);
            if (next != i) unit->sideIndex = static_cast<int>(next);
            side[next++] = unit;
            continue;
        }
        newIndex_[i] = -1;
        // Out of the list, it is free for its pool once its death has ended.
        unit->inSide = false;
        unit->sideIndex = -1;
        unitIndex_.LeftSide(unit);
    }
    if (next == side.size()) return;
    index.Removed(newIndex_, next);
    side.resize(next);
}

ScanIndex* LogicGame::IndexOf(const std::vector<Unit*>& listTarget) {
    if (&listTarget == &listAlly) return &allyIndex_;
    if (&listTarget == &listEnemy) return &enemyIndex_;
    return nullptr;
}

void LogicGame::CheckEnd() {
    const bool allyDown = coreAlly->hp <= 0, enemyDown = coreEnemy->hp <= 0;
    if (!allyDown && !enemyDown) return;
    PLAYING = false;
    if (trace) trace->OnEnd(allyDown && enemyDown ? "none" : allyDown ? "enemy" : "ally");
}

// ---- Callbacks --------------------------------------------------------------------------------

void LogicGame::OnClickSpawn(int id) {
    // Before the set-up and after the end there is no battle to join (and after it the enemy
    // side may be empty, which a unit cannot start a life with).
    if (!PLAYING) return;
    SpawnAlly(id, static_cast<float>(Platform::Random::Range(kBandLow, kBandHigh)));
}

void LogicGame::OnDropSpawn(int id, float row) {
    if (!PLAYING) return;
    SpawnAlly(id, BandRow(row));
}

float LogicGame::BandRow(float row) {
    // Whole rows, as a tap draws them; a row that is not a number goes to the middle.
    if (!(row == row)) return 0;
    return std::clamp(std::floor(row), static_cast<float>(kBandLow),
                      static_cast<float>(kBandHigh - 1));
}

void LogicGame::SpawnAlly(int id, float r) {
    Unit* unit = unitIndex_.Take(listUnit, id);
    const Platform::Vec3 at = Ez::GetLpos(coreAlly);
    Ez::SetLpos(unit, {at.x + kBandAhead, at.y + r, at.y + r});
    StartLife(unit, false, 0, true);
}

void LogicGame::CreateAttack(const Platform::Vec3& pos, int id, const AttackValue& value,
                             std::vector<Unit*>& listTarget) {
    if (listTarget.empty()) return;  // no opposing core to fly at
    Attack* attack = attackIndex_.Take(listAttack, id);
    attack->trace = trace;
    attack->targetIndex = IndexOf(listTarget);
    attack->hitRoom = &hitRoom_;
    try {
        attack->Init(pos, value, listTarget);
    } catch (...) {
        attack->gameObject()->SetActive(false);  // back to the pool, not left half-started
        throw;
    }
    if (trace) trace->OnRelease(value.uid, id, value.target ? value.target->uid : -1);
}

void LogicGame::OnHit(const EventPayload& e) {
    const EventHitParams& hit = e.As<EventHitParams>();
    HPBar* bar = barIndex_.Take(listHPBar, hit.target);
    bar->Show(hit.target);
    HPLoss* number = numberIndex_.Take(listHPLoss);
    const int a = Platform::Random::Range(-20, 20);
    const int b = Platform::Random::Range(-20, 20);
    const Platform::Vec3 at = hit.target->gameObject()->Position();
    Ez::SetPos(number, {at.x + static_cast<float>(a), at.y + static_cast<float>(b), at.z});
    number->Show(hit.damage);
}

}  // namespace Kolvar
