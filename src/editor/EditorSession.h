#pragma once
// EditorSession: what keeps a designer's work safe and quick around the editor's commands: the
// undo and redo buttons, the unsaved marker next to the level label and the file's name in the
// top bar, a toast after a destructive command ("Wave 2 deleted - Undo") and after a save
// ("Saved levels.json"), the questions before a test or leaving with unsaved edits ("Save and
// test / Test the saved file / Cancel", "Save / Discard / Cancel", in the message dialog whose
// close button is Cancel), the grid, the help panel, the keyboard shortcuts and the ways out of
// the editor: its leave button, and Escape (a phone's back button) once nothing is left open,
// which asks first ("Leave the editor?") so that a stray Escape loses nothing.
//
// It also keeps the designer's work across a test battle (the history, the selection and the
// clipboards go into the screen's EditorCarry and come back with the editor), copies and pastes
// units (Ctrl+C with a selection, Ctrl+V), keeps an enemy health typed but not saved when
// another level is shown, and writes a recovery copy of unsaved levels beside the file
// (RecoveryPath), offered at the next start and removed after a save.
//
// Sections: start, the marker, commands around the specified ones, shortcuts, leaving (in
// EditorSession.cpp); units, the carry, recovery (in EditorSessionUnits.cpp).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/ChecksPanel.h"
#include "editor/EditHistory.h"
#include "editor/EditorCarry.h"
#include "editor/EditorSelection.h"
#include "editor/LevelFiles.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class EditorSession : public Platform::ComponentBase<EditorSession> {
  public:
    // --- Settings (with the screen) ---
    WorldEditor* world = nullptr;
    EditorSelection* selection = nullptr;
    ChecksPanel* checks = nullptr;
    Kolvar::EasyButton* btnUndo = nullptr;
    Kolvar::EasyButton* btnRedo = nullptr;
    Kolvar::EasyButton* btnGrid = nullptr;    // grid snapping on and off
    Kolvar::EasyButton* btnHelp = nullptr;    // opens and closes the help panel
    Kolvar::EasyButton* btnLeave = nullptr;   // leaves the editor (asking about unsaved edits)
    std::function<void()> onLeave;            // where leaving goes (the screen's choice)
    Platform::Text* txtUnsaved = nullptr;     // the unsaved marker next to the level label
    Platform::Text* txtFile = nullptr;        // the name of the file being edited
    Platform::GameObject* nGrid = nullptr;    // the grid's lines, shown while snapping is on
    Platform::GameObject* nHelp = nullptr;    // the help panel listing the shortcuts
    float gridSpacing = 40;                   // reference pixels between grid lines
    std::shared_ptr<EditorCarry> carry;       // handed on across a test battle; or none
    Platform::InputField* ebShift = nullptr;  // "shift times by": seconds
    Kolvar::EasyButton* btnShift = nullptr;   // shifts the wave's times by ebShift
    LevelFiles* files = nullptr;              // the "Levels" dialog of level files
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kRecoverySeconds = 2;  // a recovery copy at most this often

    // --- State ---
    bool gridOn = false;

    // True when the levels on screen differ from the file as last saved (or read), or a text
    // being typed is not a number yet.
    bool Unsaved() const;
    // Runs `leave` at once without unsaved edits; otherwise asks "Save / Discard / Cancel"
    // first (Save saves and then leaves; a failed save stays).
    void Leave(std::function<void()> leave);
    // The leave button and Escape: Leave(onLeave).
    void LeaveEditor();
    // The test button: without unsaved edits a test at once; else the question.
    void AskTest();
    // Saves (the specified save); the write says so in a toast.
    void Save();
    // Shows or hides the grid and turns snapping on or off.
    void ToggleGrid();
    // The test battle of the level and wave on screen, handing the work on to the return.
    void StartTest();

    // --- Units (EditorSessionUnits.cpp) ---
    // Ctrl+C: the selected units, or without a selection the wave (the specified copy).
    void Copy();
    // Ctrl+V: the units last copied, their times moved into the wave's range, or the wave.
    void Paste();
    // Adds these entries to the wave on screen, near their places, the earliest at the wave's
    // start or later, and selects them; one undo step.
    void PasteUnits(const std::vector<Object>& entries);
    // The shift command: the wave's times by the seconds in ebShift; one undo step.
    void ShiftWave();
    // Opens another level file, asking about unsaved edits first.
    void OpenFile(const std::string& path);
    // The recovery copy of unsaved levels for the level file at path.
    static std::string RecoveryPath(const std::string& levelFile);

    void OnStart() override;
    // Keeps the marker and the undo and redo buttons up to date.
    void OnUpdate() override;
    // The shortcuts (listed in the help panel).
    bool OnShortcut(int key) override;
    // Closing the window with unsaved edits asks first.
    bool OnQuitRequest() override;
    void OnDestroy() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Toast(const std::string& text) const;
    // A unit added from the palette (or a copy): selected.
    void Added(ObjectPrefab& widget);
    // Before another level is shown: an enemy health typed on screen stays in its level.
    void KeepTypedHealth();
    void HandOn();
    void TakeBack();
    void WriteRecovery();
    void OfferRecovery();
    void DropRecovery() const;
    // Escape with nothing open.
    void AskLeave();
    // On another wave: the shift field proposes the shift that puts its earliest entry at its
    // start when some come at once, else 0.
    void SuggestShift();
    int shiftShown_ = -1;  // the level and wave the proposal was made for (level * 10000 + wave)
    // Keeps the dialog on show clear of the selected card.
    void PlaceDialog() const;
    static constexpr float kDialogSideShift = 420;  // from the middle, reference pixels
    static constexpr float kDialogUpShift = 230;
    void OnHistory(const std::string& change, const EditorState& before) const;
    // Escape: closes the dialog or panel on top; false when none is open.
    bool CloseTop();
    // True while a dialog of the popup layer is showing.
    bool DialogOpen() const;
    void TestSaved();
    // The message dialog with a question and two answers; its close button is Cancel.
    void Ask(const std::string& question, const std::string& first, const std::string& second,
             std::function<void()> actFirst, std::function<void()> actSecond,
             const std::string& title = {});

    std::vector<Object> copiedUnits_;
    bool unitsCopied_ = false;
    float sinceRecovery_ = 0;
    std::vector<Level> recovered_;  // the levels last written to the recovery copy
};

}  // namespace WorldEditor
