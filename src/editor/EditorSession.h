#pragma once
// EditorSession: what keeps a designer's work safe and quick around the editor's commands: the
// undo and redo buttons, the unsaved marker next to the level label and the file's name in the
// top bar, a toast after a destructive command ("Wave 2 deleted - Undo") and after a save
// ("Saved levels.json"), the questions before a test or leaving with unsaved edits ("Save and
// test / Test the saved file / Cancel", "Save / Discard / Cancel", in the message dialog whose
// close button is Cancel), the grid, the help panel, the keyboard shortcuts and the ways out of
// the editor: its leave button, and Escape (a phone's back button) once nothing is left open.
//
// Sections: start, the marker, commands around the specified ones, shortcuts, leaving.

#include <functional>
#include <string>

#include "editor/ChecksPanel.h"
#include "editor/EditHistory.h"
#include "editor/EditorSelection.h"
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
    Kolvar::EasyButton* btnGrid = nullptr;   // grid snapping on and off
    Kolvar::EasyButton* btnHelp = nullptr;   // opens and closes the help panel
    Kolvar::EasyButton* btnLeave = nullptr;  // leaves the editor (asking about unsaved edits)
    std::function<void()> onLeave;           // where leaving goes (the screen's choice)
    Platform::Text* txtUnsaved = nullptr;    // the unsaved marker next to the level label
    Platform::Text* txtFile = nullptr;       // the name of the file being edited
    Platform::GameObject* nGrid = nullptr;   // the grid's lines, shown while snapping is on
    Platform::GameObject* nHelp = nullptr;   // the help panel listing the shortcuts
    float gridSpacing = 40;                  // reference pixels between grid lines
    static constexpr float kToastSeconds = 2.5f;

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

    void OnStart() override;
    // Keeps the marker and the undo and redo buttons up to date.
    void OnUpdate() override;
    // The shortcuts (listed in the help panel).
    bool OnShortcut(int key) override;
    // Closing the window with unsaved edits asks first.
    bool OnQuitRequest() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Toast(const std::string& text) const;
    void OnHistory(const std::string& change, const EditorState& before) const;
    // Escape: closes the dialog or panel on top; false when none is open.
    bool CloseTop();
    // True while a dialog of the popup layer is showing.
    bool DialogOpen() const;
    void TestSaved();
    // The message dialog with a question and two answers; its close button is Cancel.
    void Ask(const std::string& question, const std::string& first, const std::string& second,
             std::function<void()> actFirst, std::function<void()> actSecond);
};

}  // namespace WorldEditor
