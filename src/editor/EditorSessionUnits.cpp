/*
 * Pastes and shifts change the cards through the world and then call world->Commit, so that one
 * command makes one undo step. Two clipboards exist side by side, single units here and a whole
 * wave in the world, and unitsCopied_ decides which one a paste uses. HandOn and TakeBack are a
 * pair around a test battle: the first fills the shared carry and marks it waiting, the second
 * empties that mark and rebuilds the screen. The recovery methods work on a file named after
 * world->LOAD_PATH, so they follow whichever level file is open.
 */
#include "editor/EditorSession.h"

// The session's units: copying and pasting them, shifting a wave's times, the typed enemy
// health kept across levels, the work handed on across a test battle and the recovery copy.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/LevelFile.h"
#include "editor/EditorCommand.h"
#include "editor/EditorPlacement.h"
#include "editor/EditorTexts.h"
#include "editor/LevelChecks.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/popups/ManagerToast.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

// ---- Units ------------------------------------------------------------------------------------

void EditorSession::Added(ObjectPrefab& widget) {
    if (selection) selection->Select(&widget);
}

// The entries are copied by value, so later edits to the cards, or deleting them, leave the
// clipboard as it was. Copying a wave clears unitsCopied_, which makes the next paste take the
// wave even though copiedUnits_ still holds older units.
void EditorSession::Copy() {
    const std::vector<Object> entries = selection ? selection->Entries() : std::vector<Object>{};
    if (entries.empty()) {
        world->OnClickCopyWave();
        unitsCopied_ = false;
        return;
    }
    copiedUnits_ = entries;
    unitsCopied_ = true;
    Toast(EditorText(kTextUnitsCopied, {std::to_string(entries.size())}));
}

void EditorSession::Paste() {
    if (unitsCopied_) {
        PasteUnits(copiedUnits_);
        return;
    }
    // Unlike PasteUnits, which commits its own step, the wave paste is committed here.
    world->OnClickPasteWave();
    world->Commit("pasting the wave");
}

void EditorSession::PasteUnits(const std::vector<Object>& entries) {
    if (entries.empty()) return;
    float earliest = entries.front().timeAppear;
    for (const Object& e : entries)
        earliest = std::min(earliest, e.timeAppear);
    // The start is rounded up to a tenth of a second, so the pasted times stay readable and never
    // fall before it. With a start of 12.34 it becomes 12.4; an earliest entry at 5 then gives a
    // shift of 7.4, while one at 15 gives 0 and keeps its time. One shift serves all entries,
    // which preserves the gaps between them.
    const float start = std::ceil(world->WaveStartOnScreen() * 10) / 10;
    const float shift = std::max(0.0f, start - earliest);
    std::vector<Platform::Vec2> taken;
    for (const ObjectPrefab* shown : world->ShownWidgets())
        taken.push_back({shown->gameObject()->Position().x, shown->gameObject()->Position().y});
    const FieldBounds bounds = world->fieldBounds.value_or(FieldBounds{-960, -540, 960, 540});
    std::vector<ObjectPrefab*> pasted;
    for (const Object& e : entries) {
        // The wanted place is first brought inside the field, then moved clear of the cards in
        // taken. Adding the chosen spot to taken keeps the next pasted card from landing on this
        // one.
        const Platform::Vec2 spot =
            FreeSpot(taken, KeepInside({e.x, e.y}, bounds), {kCardWidth, kCardHeight}, bounds);
        taken.push_back(spot);
        ObjectPrefab* widget = world->AddEntry(e.id, e.type, spot);
        // AddEntry receives just the kind and the place; the shifted time, the idle time and the
        // side are filled in here, before the commit records them.
        widget->Set(e.type, e.id, e.timeAppear + shift, e.timeIdle, e.isEnemy);
        pasted.push_back(widget);
    }
    if (selection) selection->SelectMany(pasted);
    world->Commit("pasting units");
    Toast(EditorText(kTextUnitsPasted, {std::to_string(entries.size())}));
}

void EditorSession::ShiftWave() {
    if (!ebShift) return;
    const auto by = NumberFormat::ParseFloat(ebShift->text);
    // A text that is not a number ends the command before any time is touched, so no undo step is
    // made.
    if (!by.ok())
        throw std::invalid_argument("The shift \"" + ebShift->text +
                                    "\" is not a number of seconds; the wave was not changed");
    world->ShiftWaveTimes(by.value);
    world->Commit("shifting the wave's times");
}

void EditorSession::SuggestShift() {
    const int shown = world->currentLevel * 10000 + world->currentWave;
    // While the designer is typing in the field, the method returns without noting the wave in
    // shiftShown_, so the proposal is made once the focus has gone. After that it is made once per
    // level and wave, and a value typed later is not overwritten.
    if (!ebShift || shown == shiftShown_ || ebShift->focused()) return;
    shiftShown_ = shown;
    const float start = world->WaveStartOnScreen();
    float earliest = INFINITY;
    for (const ObjectPrefab* w : world->ShownWidgets())
        if (const std::optional<Object> e = world->EntryOf(*w))
            earliest = std::min(earliest, e->timeAppear);
    // With no readable entry, earliest stays infinite and the proposal is 0, as it is for a
    // negative time. Otherwise the gap is rounded up to a tenth: a start of 12 and an earliest
    // entry at 4.75 differ by 7.25, so the field shows 7.3.
    const bool early = std::isfinite(earliest) && earliest >= 0 && earliest < start;
    ebShift->SetText(early ? NumberFormat::FloatGeneral(std::ceil((start - earliest) * 10) / 10)
                           : "0");
}

// Must run while currentLevel is still the level the health was typed for, since the value is
// written to that level. A text that is not a whole number, or equals the stored health, changes
// nothing and shows no toast.
void EditorSession::KeepTypedHealth() {
    if (!world->ebEnemyHP) return;
    const auto hp = NumberFormat::ParseInt32(world->ebEnemyHP->text);
    Level& level = world->listLevel.at(world->currentLevel);
    if (!hp.ok() || hp.value == level.enemyHP) return;
    level.enemyHP = hp.value;
    Toast(EditorText(kTextHPKept,
                     {std::to_string(hp.value), std::to_string(world->currentLevel + 1)}));
}

void EditorSession::OpenFile(const std::string& path) {
    std::error_code ec;
    // Checked before the question about unsaved edits, so a wrong path costs the designer nothing.
    // The error code form reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::invalid_argument("There is no level file at \"" + path + "\"");
    // The path is captured by value because the answer may come long after the caller's string is
    // gone.
    Leave([this, path] {
        world->OpenFile(path);
        LevelFiles::Remember(path);
        if (carry) carry->path = path;
        if (txtFile) txtFile->text = std::filesystem::path(path).filename().string();
        if (files && files->nPanel) files->nPanel->SetActive(false);
        // What was remembered belongs to the previous file: without these resets, the same level
        // and wave number in the new file would get no shift proposal. OfferRecovery comes last
        // because it looks beside the file now open.
        recovered_.clear();
        shiftShown_ = -1;
        OfferRecovery();
    });
}

// ---- The carry --------------------------------------------------------------------------------

void EditorSession::HandOn() {
    if (!carry) return;
    // Puts edits still pending on screen into the history before it is copied; otherwise they
    // would be missing after the battle.
    world->Commit("editing");
    carry->waiting = true;
    carry->history = world->history;
    carry->selected.clear();
    const std::vector<ObjectPrefab*> shown = world->ShownWidgets();
    // The selection travels as positions in ShownWidgets, not as pointers, because the cards are
    // created anew on return.
    for (size_t i = 0; i < shown.size(); ++i)
        if (selection && selection->Contains(shown[i]))
            carry->selected.push_back(static_cast<int>(i));
    carry->copiedUnits = copiedUnits_;
    carry->unitsCopied = unitsCopied_;
    carry->waveCopied = world->waveCopied;
}

void EditorSession::TakeBack() {
    if (!carry || !carry->waiting) return;
    // Cleared first, so one hand-over is taken back once.
    carry->waiting = false;
    // The edits on screen when the test began, on the level and wave it played.
    const int level = world->currentLevel, wave = world->currentWave;
    world->history = carry->history;
    // The history supplies the levels, but the level and wave come from the screen, read before
    // Restore can change them.
    EditorState present = world->history.Present();
    present.level = level;
    present.wave = wave;
    world->Restore(present);
    world->Commit("editing");
    copiedUnits_ = carry->copiedUnits;
    unitsCopied_ = carry->unitsCopied;
    world->waveCopied = carry->waveCopied;
    const std::vector<ObjectPrefab*> shown = world->ShownWidgets();
    std::vector<ObjectPrefab*> picked;
    // Positions count on the restored wave showing its cards in the same order; those past the end
    // are dropped.
    for (const int i : carry->selected)
        if (i < static_cast<int>(shown.size())) picked.push_back(shown[i]);
    if (selection) selection->SelectMany(picked);
}

// ---- Recovery ---------------------------------------------------------------------------------

std::string EditorSession::RecoveryPath(const std::string& levelFile) {
    return levelFile + ".unsaved";
}

void EditorSession::WriteRecovery() {
    // A small write between frames, not more often than kRecoverySeconds, and only when the
    // unsaved levels changed since the last one.
    const std::optional<EditorState> state = world->State();
    if (!state || world->history.IsSaved(state->levels) || state->levels == recovered_) return;
    try {
        LevelFile::WriteText(RecoveryPath(world->LOAD_PATH), LevelFile::GetJson(state->levels));
        // Set after the write has succeeded, so a failed write is tried again with the same
        // levels.
        recovered_ = state->levels;
    } catch (const std::exception& e) {
        // Not worth a dialog every two seconds: the log says it once a try.
        Platform::Log::Warning("The editor's recovery copy cannot be written", e.what());
    }
}

void EditorSession::DropRecovery() const {
    // With the error code, a copy that does not exist or cannot be removed raises no exception.
    std::error_code ec;
    std::filesystem::remove(RecoveryPath(world->LOAD_PATH), ec);
}

void EditorSession::OfferRecovery() {
    const std::string path = RecoveryPath(world->LOAD_PATH);
    if (!Platform::Files::Exists(path)) return;
    std::optional<std::vector<Level>> levels;
    try {
        levels = LevelFile::Load(path);
    } catch (const std::exception& e) {
        Platform::Log::Warning("The editor's recovery copy cannot be read", e.what());
    }
    // A copy that could not be read, holds no levels or equals the saved levels is removed without
    // asking.
    if (!levels || levels->empty() || world->history.IsSaved(*levels)) {
        DropRecovery();
        return;
    }
    const std::string name = std::filesystem::path(world->LOAD_PATH).filename().string();
    Ask(EditorText(kTextRecoveryAsk, {name}), EditorText(kTextRestore), EditorText(kTextDiscard),
        EditorCommand("restoring unsaved edits",
                      [this, restored = *levels] {
                          // Restoring opens the first wave and is committed, so it can be undone.
                          // The copy stays on disk here; the discard answer is the one that
                          // removes it.
                          world->Restore(EditorState{restored, world->currentLevel, 0});
                          world->Commit("restoring unsaved edits");
                      }),
        EditorCommand("discarding unsaved edits", [this] { DropRecovery(); }),
        EditorText(kTextRecoveryTitle));
}

}  // namespace WorldEditor
