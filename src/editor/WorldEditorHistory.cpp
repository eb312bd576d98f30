#include "editor/WorldEditor.h"

// The editor's undo history: what the screen shows, recorded after every change, and given
// back by Undo and Redo.

#include <algorithm>
#include <exception>

#include "editor/LevelManager.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

// ---- Undo and redo ----------------------------------------------------------------------------

void WorldEditor::WatchEdits() {
    // Set on the template before any copy is taken, so that every widget of the pool reports.
    for (ObjectPrefab* widget : listPrefab)
        widget->onEdited = [this](const char* change) { Commit(change); };
    if (ebEnemyHP) ebEnemyHP->onEndEdit = [this](const std::string&) { Commit("enemy health"); };
}

Wave WorldEditor::CollectedWave() const {
    Wave wave;
    for (const ObjectPrefab* widget : listPrefab) {
        if (!widget->gameObject()->activeSelf()) continue;
        wave.listObj.push_back(Collect(*widget, ListPlace(*widget)));
    }
    return wave;
}

std::optional<EditorState> WorldEditor::State() const {
    if (listLevel.empty()) return std::nullopt;
    EditorState state{listLevel, currentLevel, currentWave};
    try {
        state.levels.at(currentLevel).listWave.at(currentWave) = CollectedWave();
    } catch (const std::exception&) {
        return std::nullopt;  // the designer is still typing a number; the field says so
    }
    if (ebEnemyHP) {
        const Kolvar::ParseResult<int32_t> hp = NumberFormat::ParseInt32(ebEnemyHP->text);
        if (!hp.ok()) return std::nullopt;
        state.levels[currentLevel].enemyHP = hp.value;
    }
    return state;
}

bool WorldEditor::Commit(const std::string& change) {
    std::optional<EditorState> now = State();
    if (!now) return false;
    const EditorState before = history.Present();
    if (!history.Record(change, std::move(*now))) return false;
    Tell(HistoryEvent::Kind::Recorded, change, before);
    return true;
}

bool WorldEditor::CommitAmend(const std::string& change) {
    std::optional<EditorState> now = State();
    if (!now) return false;
    const EditorState before = history.Present();
    if (!history.Amend(change, std::move(*now))) return false;
    Tell(HistoryEvent::Kind::Recorded, change, before);
    return true;
}

void WorldEditor::Undo() {
    if (!history.CanUndo()) return;
    // An edit not yet recorded (a drag that has just ended) is a step of its own first.
    Commit("editing");
    const std::string change = history.UndoName();
    Restore(history.Undo());
    Tell(HistoryEvent::Kind::Undone, change, history.Present());
}

void WorldEditor::Redo() {
    if (!history.CanRedo()) return;
    const std::string change = history.RedoName();
    const EditorState before = history.Present();
    Restore(history.Redo());
    Tell(HistoryEvent::Kind::Redone, change, before);
}

void WorldEditor::Restore(const EditorState& state) {
    listLevel = state.levels;
    LoadLevel(std::clamp(state.level, 0, static_cast<int>(listLevel.size()) - 1), false);
    const int lastWave = static_cast<int>(CurrentLevel().listWave.size()) - 1;
    const int wave = std::clamp(state.wave, 0, lastWave);
    if (wave != currentWave) LoadWave(wave, false);
}

void WorldEditor::Tell(HistoryEvent::Kind kind, const std::string& change,
                       const EditorState& before) {
    if (onHistory) onHistory(HistoryEvent{kind, change, before});
}

}  // namespace WorldEditor
