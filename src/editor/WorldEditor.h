#pragma once
// WorldEditor: the level editor's main component. It holds the whole level list, shows one
// wave of one level at a time as placed widgets (ObjectPrefab), and offers the wave commands
// (previous, next, add, delete, copy, paste), the enemy health field, adding units from the
// palette, saving the level file and a test battle of the level and wave on screen. The widgets
// are the working copy of the wave on screen; they are collected back into the wave's record
// (SaveWave) before another wave or level is shown and when the file is saved.
//
// Around these, the editor keeps an undo history (EditHistory): after every command and every
// edit of a widget or of the enemy health field, the levels as the screen shows them are
// recorded as one step, which Undo and Redo give back exactly.
//
// Sections: fields, start, showing and collecting, wave commands, adding, saving and testing,
// undo and redo.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Level.h"
#include "data/Object.h"
#include "data/Wave.h"
#include "editor/CopiedWave.h"
#include "editor/EditHistory.h"
#include "editor/EditorLevelFile.h"
#include "editor/EditorPlacement.h"
#include "editor/ObjectData.h"
#include "editor/ObjectPrefab.h"
#include "editor/ObjectSlot.h"
#include "platform/engine/Component.h"
#include "platform/engine/LiveInstance.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class LevelManager;

class WorldEditor : public Platform::ComponentBase<WorldEditor>,
                    public Platform::LiveInstance<WorldEditor, "WorldEditor"> {
  public:
    // --- Fields, in the editor's order (settings made with the screen, then state) ---
    std::string LOAD_PATH;                   // path of the level file
    std::vector<ObjectPrefab*> listPrefab;   // widget pool; element 0 is the template
    Kolvar::EasyButton* btnLevel = nullptr;  // opens and closes the level list panel
    LevelManager* levelManager = nullptr;    // the level list panel
    std::vector<Level> listLevel;            // all levels being edited
    int currentLevel = 0;                    // zero-based index of the level on screen
    Platform::Text* txtLevel = nullptr;      // "LEVEL " and the one-based level number
    Kolvar::EasyButton* btnPrevWave = nullptr;
    Kolvar::EasyButton* btnNextWave = nullptr;
    Kolvar::EasyButton* btnDeleteWave = nullptr;
    Kolvar::EasyButton* btnCopyWave = nullptr;
    Kolvar::EasyButton* btnPasteWave = nullptr;
    Kolvar::EasyButton* btnAddWave = nullptr;
    Platform::InputField* ebEnemyHP = nullptr;  // the enemy health of the level on screen
    Platform::Text* txtWave = nullptr;          // "WAVE " and the one-based wave number
    int currentWave = 0;       // zero-based index of the wave on screen in the current level
    CopiedWave waveCopied;     // the clipboard: a reference to the wave last copied
    ObjectDataRef objectData;  // the palette
    Kolvar::EasyButton* btnAdd = nullptr;   // shows and hides the add panel
    Platform::GameObject* nAdd = nullptr;   // the add panel holding the palette slots
    Kolvar::EasyButton* btnBack = nullptr;  // shows and hides the add panel, like btnAdd
    std::vector<ObjectSlot*> objSlot;       // palette slot pool; element 0 is the template
    Kolvar::EasyButton* btnSave = nullptr;  // saves the level file
    Kolvar::EasyButton* btnTest = nullptr;  // starts a test battle
    // Where cards may stand on the field (their centres); with it set, a unit added from the
    // palette takes a free spot near the middle instead of the origin. Unset: the origin.
    std::optional<FieldBounds> fieldBounds;
    Kolvar::EditorFileGuard fileGuard;  // the file as read or saved, for saving safely

    // The live editor, set when it is created and cleared when it is destroyed. Its path
    // outlives it in ManagerScene::EditorLoadPath, where the test battle reads it.

    // --- Start ---
    void OnCreate() override;
    // Reads the level file (a level without waves gets one empty wave, with a warning), sets up
    // the palette, binds the buttons and shows the first level, or the level and wave a test
    // battle was started from.
    void OnStart() override;
    void OnDestroy() override;

    // --- Showing and collecting ---
    // Shows level `level` from its first wave, collecting the wave on screen first when save.
    void LoadLevel(int level, bool save);
    // Collects the shown widgets, in pool order, into the current wave's record. Throws
    // std::invalid_argument naming the wave and entry whose time text is not a number; the
    // entries before it are then collected and the later ones are not.
    void SaveWave();
    // Shows wave `wave` of the current level, collecting the wave on screen first when save.
    void LoadWave(int wave, bool save);

    // --- Wave commands ---
    void OnClickPrevWave();    // the previous wave, if any
    void OnClickNextWave();    // the next wave, if any
    void OnClickDeleteWave();  // removes the wave on screen without collecting it
    void OnClickCopyWave();    // the clipboard refers to the wave on screen
    void OnClickPasteWave();   // the wave on screen gets copies of the copied wave's entries
    void OnClickAddWave();     // appends an empty wave and shows it

    // --- Adding ---
    // Shows or hides the add panel.
    void OnClickShowAdd();
    // Adds a widget for an enemy entry of this kind and id at the field's origin, or at a free
    // spot near it when fieldBounds is set.
    void OnClickAdd(int id, int type);
    // The same, returning the widget, placed at `at` when given.
    ObjectPrefab* AddEntry(int id, int type, std::optional<Platform::Vec2> at = std::nullopt);
    // The shown widgets, in pool order (the order they are collected in).
    std::vector<ObjectPrefab*> ShownWidgets() const;
    // The shown widgets in the entry list's order: by appearance time (a time that is not a
    // number last), then in pool order. Entries are numbered this way in what the editor says.
    std::vector<ObjectPrefab*> SortedWidgets() const;
    // A shown widget's entry; nothing while one of its times is not a number.
    std::optional<Object> EntryOf(const ObjectPrefab& widget) const;
    // The battle clock at which the wave on screen is loaded at the earliest, in a battle from
    // the level's first wave (LevelCheck::WaveStarts); the waves before it decide it.
    float WaveStartOnScreen() const;
    // Adds `by` seconds to the appearance time of every entry of the wave on screen (none goes
    // below 0); collected first, so that a bad time text leaves the wave as it was.
    void ShiftWaveTimes(float by);
    // Told before LoadLevel collects the wave on screen to show another level. Optional.
    std::function<void()> onLeavingLevel;
    // Told of the widget whose time text stops a collection, before it throws. Optional.
    std::function<void(ObjectPrefab&)> onBadText;
    // Told of every widget AddEntry shows (the screen selects it and times it). Optional.
    std::function<void(ObjectPrefab&)> onEntryAdded;

    // --- Saving and testing ---
    // Collects the wave on screen, stores the enemy health field into the current level and
    // writes the whole file. Throws, leaving the file as it was, for a time or health text
    // that is not a number and for a path that cannot be written.
    void OnClickSave();
    // Starts a test battle of the level and wave on screen from the file as last saved.
    void OnClickTest();
    // Writes the levels through the file guard; says so when an unreadable file was kept aside.
    void SaveFile();
    // Reads the file again (dropping what was not saved) and shows the level on screen, or the
    // last one the file holds.
    void ReloadFile();
    // Edits another level file from now on: reads it, shows its first level and starts the
    // history anew. Throws std::invalid_argument when there is no file at the path.
    void OpenFile(const std::string& path);

    // --- Undo and redo ---
    // What the history just did, for the screen (toasts, the unsaved marker, the selection).
    struct HistoryEvent {
        enum class Kind { Recorded, Undone, Redone } kind;
        std::string change;         // the step's name: the command ("deleting the wave") or edit
        const EditorState& before;  // the state before the step was first done
    };
    EditHistory history;
    std::function<void(const HistoryEvent&)> onHistory;
    // Told after the file was written (a save may wait for the designer's answer first).
    std::function<void()> onSaved;
    // Decides whether the test button starts a test battle (the session asks about unsaved
    // edits first); without one the test starts at once.
    std::function<void()> onTestClicked;
    // The levels as the screen shows them: the records with the wave on screen collected from
    // its widgets and the enemy health field read; nothing while a time or health text is not
    // a number. The records themselves are left as they are.
    std::optional<EditorState> State() const;
    // Records what changed since the last step as a step named `change`; nothing while a text
    // is not a number (the change is then recorded with the next one). True when recorded.
    bool Commit(const std::string& change);
    // The same, folded into the last step when that one has the same name and is the last one
    // done (consecutive nudges of the same cards).
    bool CommitAmend(const std::string& change);
    // Undo: the levels and the level and wave on screen as before the last step. Redo: as
    // after the last undone one. Nothing when there is none.
    void Undo();
    void Redo();
    // Shows a state without collecting: its levels, level and wave, and its enemy health.
    void Restore(const EditorState& state);

    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    // Start steps.
    void ReadLevels();
    void GiveEveryLevelAWave();
    void SetUpPalette();
    void BindWaveButtons();
    void ShowFirstLevel();
    void BindSaveAndTest();
    void ClickTest();
    // Binds a button to a command whose failure is logged as an error (EditorCommand).
    void Bind(Kolvar::EasyButton* button, const char* command, void (WorldEditor::*act)());

    Level& CurrentLevel() { return listLevel.at(currentLevel); }
    Wave& CurrentWave() { return CurrentLevel().listWave.at(currentWave); }
    // The entry a shown widget stands for; `entry` is its one-based place in the entry list.
    Object Collect(const ObjectPrefab& widget, int entry) const;
    // A shown widget's one-based place in the entry list.
    int ListPlace(const ObjectPrefab& widget) const;
    // The shown widgets' entries in pool order, without touching the record; throws as
    // SaveWave does.
    Wave CollectedWave() const;
    // Lets the widgets and the enemy health field report their edits to the history.
    void WatchEdits();
    void Tell(HistoryEvent::Kind kind, const std::string& change, const EditorState& before);
};

}  // namespace WorldEditor
