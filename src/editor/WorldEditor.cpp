#include "editor/WorldEditor.h"

#include "editor/EditorTexts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/LevelCheck.h"
#include "data/LevelFile.h"
#include "editor/EditorCommand.h"
#include "editor/LevelChecks.h"
#include "editor/LevelFilePrompts.h"
#include "editor/LevelManager.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "util/Ez.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::Ez;
using Kolvar::NumberFormat;
using Kolvar::ParseStatus;

namespace {

std::string Number(int value) {
    return std::to_string(value);
}

// A widget's time text as a number; throws std::invalid_argument naming the entry and where its
// widget stands, so that the designer can find it.
float ParseTime(const Platform::InputField* field, const char* what, int level, int wave, int entry,
                const Platform::Vec3& at) {
    const std::string text = field ? field->text : std::string("0");
    const Kolvar::ParseResult<float> time = NumberFormat::ParseFloat(text);
    if (time.ok()) return time.value;
    throw std::invalid_argument(
        std::string("The ") + what + " \"" + text + "\" of wave " + Number(wave + 1) + ", entry " +
        Number(entry) +
        (time.status == ParseStatus::Overflow ? " is too large" : " is not a number") + " (level " +
        Number(level + 1) + ", the unit at x " + NumberFormat::FloatGeneral(at.x) + ", y " +
        NumberFormat::FloatGeneral(at.y) + ")");
}

}  // namespace

// ---- Start ------------------------------------------------------------------------------------

void WorldEditor::OnCreate() {
    Claim();
    Kolvar::ManagerScene::EditorLoadPath = LOAD_PATH;
}

void WorldEditor::OnDestroy() {
    Release();
}

void WorldEditor::OnStart() {
    Kolvar::ManagerScene::EditorLoadPath = LOAD_PATH;
    ReadLevels();       // 1, 2
    SetUpPalette();     // 3
    BindWaveButtons();  // 4
    WatchEdits();
    ShowFirstLevel();   // 5
    BindSaveAndTest();  // 6
    // The history starts from what the file holds.
    history.Reset(State().value_or(EditorState{listLevel, currentLevel, currentWave}));
}

void WorldEditor::ReadLevels() {
    // 1. The file, when there is one: nothing when its text cannot be read ("Level" is logged).
    // A path that names something other than a file (a folder), or a file that cannot be
    // opened, is said as "Level" with the reason; the editor then starts as without a file.
    // Anything at the path is read: the reader refuses a folder, a device or a FIFO with the
    // reason.
    std::error_code ec;
    bool readable = true;
    if (std::filesystem::exists(std::filesystem::symlink_status(LOAD_PATH, ec))) {
        try {
            std::optional<std::vector<Level>> read = LevelFile::Load(LOAD_PATH);
            readable = read.has_value();
            listLevel = read ? std::move(*read) : std::vector<Level>{};
        } catch (const Platform::IoError& e) {
            readable = false;
            listLevel.clear();
            Platform::Log::Error("Level", e.what());
        }
    }
    // What was read, so that a save loses nothing of what is on disk.
    fileGuard.NoteRead(LOAD_PATH, readable);
    // 2. Never without a level.
    if (listLevel.empty()) listLevel = {Level{}};
    GiveEveryLevelAWave();
}

void WorldEditor::GiveEveryLevelAWave() {
    // A hand-written file may hold a level without waves, which could not be shown.
    for (size_t i = 0; i < listLevel.size(); ++i) {
        if (!listLevel[i].listWave.empty()) continue;
        listLevel[i].listWave.emplace_back();
        Platform::Log::Warning("Level " + Number(static_cast<int>(i) + 1) +
                                   " has no waves; the editor gives it one empty wave",
                               LOAD_PATH);
    }
}

void WorldEditor::SetUpPalette() {
    if (objSlot.empty() || !objectData) return;
    Ez::Refresh(objSlot);
    for (size_t i = 0; i < objectData->arrObject.size(); ++i) {
        ObjectSlot* slot = Ez::GetClone(objSlot);
        slot->Set(ObjectData::TYPE_OBJECT, static_cast<int>(i));
        if (slot->button) slot->button->OnClick({});  // scene objects cannot be added
    }
    for (size_t i = 0; i < objectData->arrUnit.size(); ++i) {
        ObjectSlot* slot = Ez::GetClone(objSlot);
        slot->Set(ObjectData::TYPE_UNIT, static_cast<int>(i));
        // The slot's id and kind are read when it is clicked.
        if (slot->button)
            slot->button->OnClick(EditorCommand("adding a unit", [this, slot] {
                OnClickAdd(slot->id, slot->type);
                Commit("adding a unit");
            }));
    }
}

void WorldEditor::Bind(Kolvar::EasyButton* button, const char* command,
                       void (WorldEditor::*act)()) {
    if (button)
        button->OnClick(EditorCommand(command, [this, command, act] {
            (this->*act)();
            Commit(command);
        }));
}

void WorldEditor::BindWaveButtons() {
    if (btnLevel && levelManager)
        btnLevel->OnClick(EditorCommand("the level list", [this] { levelManager->OnClickShow(); }));
    Bind(btnPrevWave, "the previous wave", &WorldEditor::OnClickPrevWave);
    Bind(btnNextWave, "the next wave", &WorldEditor::OnClickNextWave);
    Bind(btnDeleteWave, "deleting the wave", &WorldEditor::OnClickDeleteWave);
    Bind(btnCopyWave, "copying the wave", &WorldEditor::OnClickCopyWave);
    Bind(btnPasteWave, "pasting the wave", &WorldEditor::OnClickPasteWave);
    Bind(btnAddWave, "adding a wave", &WorldEditor::OnClickAddWave);
    Bind(btnAdd, "the add panel", &WorldEditor::OnClickShowAdd);
    Bind(btnBack, "the add panel", &WorldEditor::OnClickShowAdd);
}

void WorldEditor::ShowFirstLevel() {
    if (!Kolvar::ManagerScene::FromEditor) {
        LoadLevel(0, false);
        return;
    }
    // Back from a test battle: the level and wave it was started on, as far as the file as
    // saved still holds them.
    Kolvar::ManagerScene::FromEditor = false;
    const int last = static_cast<int>(listLevel.size()) - 1;
    LoadLevel(std::clamp(Kolvar::ManagerScene::Level, 0, last), false);
    const int lastWave = static_cast<int>(CurrentLevel().listWave.size()) - 1;
    const int wave = std::clamp(Kolvar::ManagerScene::Wave, 0, lastWave);
    if (wave != currentWave) LoadWave(wave, false);
}

// The one binding of the save and test buttons.
void WorldEditor::BindSaveAndTest() {
    Bind(btnSave, "saving", &WorldEditor::OnClickSave);
    Bind(btnTest, "the test battle", &WorldEditor::ClickTest);
}

void WorldEditor::ClickTest() {
    if (onTestClicked)
        onTestClicked();
    else
        OnClickTest();
}

// ---- Showing and collecting -------------------------------------------------------------------

void WorldEditor::LoadLevel(int level, bool save) {
    if (level < 0 || level >= static_cast<int>(listLevel.size()))
        throw std::out_of_range("there is no level " + Number(level + 1) + " of " +
                                Number(static_cast<int>(listLevel.size())));
    // 1. The wave on screen goes into the level and wave current before the change.
    if (save && onLeavingLevel) onLeavingLevel();
    if (save) SaveWave();
    // 2-4. The level, its label and its enemy health.
    currentWave = 0;
    currentLevel = level;
    if (txtLevel) txtLevel->text = EditorText(kTextLevelNumbered, {Number(level + 1)});
    if (ebEnemyHP) ebEnemyHP->SetText(Number(CurrentLevel().enemyHP));
    // 5. Its first wave.
    LoadWave(0, false);
    // A unit entry whose kind the palette lacks is told, as the battle that refuses it says it.
    if (objectData) {
        std::vector<int> roster;
        for (const ObjectUnit& unit : objectData->arrUnit)
            roster.push_back(unit.id);
        const std::string unknown =
            Kolvar::LevelCheck::FirstUnknownUnit(CurrentLevel(), level, roster);
        if (!unknown.empty()) Platform::Log::Error("Level", unknown);
    }
}

void WorldEditor::SaveWave() {
    // 1. The record is emptied, 2. then refilled from the shown widgets in pool order. A bad
    // time text stops it there: the widgets stay, so the next collection restores the wave.
    Wave& wave = CurrentWave();
    wave.listObj.clear();
    for (ObjectPrefab* widget : listPrefab) {
        if (!widget->gameObject()->activeSelf()) continue;
        try {
            wave.listObj.push_back(Collect(*widget, ListPlace(*widget)));
        } catch (const std::invalid_argument&) {
            if (onBadText) onBadText(*widget);  // the screen shows which card it is
            throw;
        }
    }
}

int WorldEditor::ListPlace(const ObjectPrefab& widget) const {
    const std::vector<ObjectPrefab*> sorted = SortedWidgets();
    const auto at = std::find(sorted.begin(), sorted.end(), &widget);
    return static_cast<int>(at - sorted.begin()) + 1;
}

Object WorldEditor::Collect(const ObjectPrefab& widget, int entry) const {
    const Platform::Vec3& at = widget.gameObject()->LocalPosition();
    Object o;
    o.id = widget.id;
    o.type = widget.type;
    o.x = at.x;
    o.y = at.y;
    o.timeAppear =
        ParseTime(widget.ebTimeAppear, "appearance time", currentLevel, currentWave, entry, at);
    o.timeIdle = ParseTime(widget.ebTimeIdle, "idle time", currentLevel, currentWave, entry, at);
    o.isEnemy = widget.IsEnemy();
    return o;
}

void WorldEditor::LoadWave(int wave, bool save) {
    if (wave < 0 || wave >= static_cast<int>(CurrentLevel().listWave.size()))
        throw std::out_of_range("there is no wave " + Number(wave + 1) + " in level " +
                                Number(currentLevel + 1));
    // 1. The wave on screen first.
    if (save) SaveWave();
    // 2. The wave and its label.
    currentWave = wave;
    if (txtWave) txtWave->text = EditorText(kTextWaveNumbered, {Number(wave + 1)});
    // 3. No widget is left from the wave shown before.
    Ez::Refresh(listPrefab);
    // 4. One widget per entry, in list order; the pool is searched once for them all.
    size_t nextFree = 0;
    for (const Object& entry : CurrentWave().listObj) {
        ObjectPrefab* widget = Ez::GetClone(listPrefab, nextFree);
        widget->gameObject()->SetLocalPosition({entry.x, entry.y, 0});
        widget->Set(entry.type, entry.id, entry.timeAppear, entry.timeIdle, entry.isEnemy);
    }
}

// ---- Wave commands ----------------------------------------------------------------------------

void WorldEditor::OnClickPrevWave() {
    if (currentWave > 0) LoadWave(currentWave - 1, true);
}

void WorldEditor::OnClickNextWave() {
    if (currentWave < static_cast<int>(CurrentLevel().listWave.size()) - 1)
        LoadWave(currentWave + 1, true);
}

void WorldEditor::OnClickAddWave() {
    // Collected first, so that a bad time text leaves the level as it was.
    SaveWave();
    CurrentLevel().listWave.emplace_back();
    LoadWave(static_cast<int>(CurrentLevel().listWave.size()) - 1, false);
}

void WorldEditor::OnClickDeleteWave() {
    std::vector<Wave>& waves = CurrentLevel().listWave;
    waveCopied.WaveRemoving(listLevel, currentLevel, currentWave);
    waves.erase(waves.begin() + currentWave);
    if (waves.empty()) {
        waves.emplace_back();
        LoadWave(0, false);
        return;
    }
    LoadWave(std::min(currentWave, static_cast<int>(waves.size()) - 1), false);
}

void WorldEditor::OnClickCopyWave() {
    waveCopied.Set(currentLevel, currentWave);
}

void WorldEditor::OnClickPasteWave() {
    if (waveCopied.Empty()) return;
    SaveWave();
    const Wave* copied = waveCopied.Get(listLevel);
    if (!copied) return;
    std::vector<Object> copies;
    copies.reserve(copied->listObj.size());
    for (const Object& entry : copied->listObj)
        copies.push_back(entry.Clone());
    CurrentWave().listObj = std::move(copies);
    LoadWave(currentWave, false);
}

// ---- Adding -----------------------------------------------------------------------------------

void WorldEditor::OnClickShowAdd() {
    if (nAdd) nAdd->SetActive(!nAdd->activeSelf());
}

void WorldEditor::OnClickAdd(int id, int type) {
    AddEntry(id, type);
}

ObjectPrefab* WorldEditor::AddEntry(int id, int type, std::optional<Platform::Vec2> at) {
    Platform::Vec2 spot{0, 0};
    if (at) {
        spot = *at;
    } else if (fieldBounds) {
        // Near the middle, on no other card.
        std::vector<Platform::Vec2> taken;
        for (const ObjectPrefab* shown : ShownWidgets())
            taken.push_back({shown->gameObject()->Position().x, shown->gameObject()->Position().y});
        spot = FreeSpot(taken, {0, 0}, {kCardWidth, kCardHeight}, *fieldBounds);
    }
    ObjectPrefab* widget = Ez::GetClone(listPrefab);
    widget->Set(type, id, 0, 0, true);
    widget->gameObject()->SetPosition({spot.x, spot.y, 0});
    if (onEntryAdded) onEntryAdded(*widget);
    return widget;
}

std::vector<ObjectPrefab*> WorldEditor::SortedWidgets() const {
    std::vector<ObjectPrefab*> shown = ShownWidgets();
    auto time = [](const ObjectPrefab* w) {
        const auto t = NumberFormat::ParseFloat(w->ebTimeAppear ? w->ebTimeAppear->text : "0");
        return t.ok() ? t.value : INFINITY;
    };
    std::stable_sort(shown.begin(), shown.end(), [&](const ObjectPrefab* a, const ObjectPrefab* b) {
        return time(a) < time(b);
    });
    return shown;
}

float WorldEditor::WaveStartOnScreen() const {
    // A wave's start depends on the waves before it only, whose records are up to date: only
    // the wave on screen lives in the widgets.
    return Kolvar::LevelCheck::WaveStarts(listLevel.at(currentLevel)).at(currentWave);
}

void WorldEditor::ShiftWaveTimes(float by) {
    SaveWave();
    for (Object& entry : CurrentWave().listObj)
        entry.timeAppear = std::max(0.0f, entry.timeAppear + by);
    LoadWave(currentWave, false);
}

std::optional<Object> WorldEditor::EntryOf(const ObjectPrefab& widget) const {
    try {
        return Collect(widget, 0);
    } catch (const std::invalid_argument&) {
        return std::nullopt;  // a time being typed; its field is marked
    }
}

std::vector<ObjectPrefab*> WorldEditor::ShownWidgets() const {
    std::vector<ObjectPrefab*> shown;
    for (ObjectPrefab* widget : listPrefab)
        if (widget->gameObject()->activeSelf()) shown.push_back(widget);
    return shown;
}

// ---- Saving and testing -----------------------------------------------------------------------

void WorldEditor::OnClickSave() {
    // 1. The wave on screen.
    SaveWave();
    // 2. The enemy health field, into the level on screen.
    if (ebEnemyHP) {
        const Kolvar::ParseResult<int32_t> hp = NumberFormat::ParseInt32(ebEnemyHP->text);
        if (!hp.ok())
            throw std::invalid_argument("The enemy health \"" + ebEnemyHP->text + "\" of level " +
                                        Number(currentLevel + 1) +
                                        (hp.status == ParseStatus::Overflow
                                             ? " is too large for a whole number"
                                             : " is not a whole number") +
                                        "; the file was not written");
        CurrentLevel().enemyHP = hp.value;
    }
    // 3. The whole file ("<path> was created" is logged), unless it changed on disk since it
    // was read or saved here: then the designer chooses.
    if (fileGuard.ChangedOnDisk()) {
        AskChangedOnDisk(
            LOAD_PATH, [this] { SaveFile(); }, [this] { ReloadFile(); });
        return;
    }
    SaveFile();
}

void WorldEditor::SaveFile() {
    if (const std::optional<std::string> kept = fileGuard.Save(listLevel)) ShowKeptAside(*kept);
    // What the file now holds is the history's saved state.
    Commit("editing");
    history.MarkSaved();
    if (onSaved) onSaved();
}

void WorldEditor::ReloadFile() {
    const int level = currentLevel;
    ReadLevels();
    LoadLevel(std::clamp(level, 0, static_cast<int>(listLevel.size()) - 1), false);
    // The file as read again is where the history starts anew.
    history.Reset(State().value_or(EditorState{listLevel, currentLevel, currentWave}));
}

void WorldEditor::OpenFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::invalid_argument("There is no level file at \"" + path + "\"");
    LOAD_PATH = path;
    Kolvar::ManagerScene::EditorLoadPath = path;
    ReadLevels();
    LoadLevel(0, false);
    history.Reset(State().value_or(EditorState{listLevel, currentLevel, currentWave}));
}

void WorldEditor::OnClickTest() {
    Kolvar::ManagerScene::EditorLoadPath = LOAD_PATH;
    Kolvar::ManagerScene::TestScene(currentLevel, currentWave);
}

void WorldEditor::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(listPrefab);
    visit(btnLevel);
    visit(levelManager);
    visit(txtLevel);
    visit(btnPrevWave);
    visit(btnNextWave);
    visit(btnDeleteWave);
    visit(btnCopyWave);
    visit(btnPasteWave);
    visit(btnAddWave);
    visit(ebEnemyHP);
    visit(txtWave);
    visit(btnAdd);
    visit(nAdd);
    visit(btnBack);
    visit(objSlot);
    visit(btnSave);
    visit(btnTest);
}

}  // namespace WorldEditor
