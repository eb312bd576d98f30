/*
 * Joins the editor's screen to the world it edits: it sets the callbacks and button actions, turns
 * key presses into commands, and asks before unsaved edits are left behind. Button taps run
 * through EditorCommand, and OnShortcut leads keys to the same actions; what they change comes
 * back through the world's onHistory and onSaved, which raise the toasts. Unsaved() is the test
 * shared by testing, leaving and quitting, each of which puts its question through Ask. OnStart
 * makes these connections and then takes back work carried over a test battle or offers a
 * recovery, while OnUpdate refreshes the display and writes the recovery copy at intervals.
 */
#include "editor/EditorSession.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "data/LevelFile.h"
#include "editor/EditorCommand.h"
#include "editor/EditorTexts.h"
#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "services/popups/ManagerPopup.h"
#include "services/popups/ManagerToast.h"
#include "services/popups/PopupMessage.h"

namespace WorldEditor {

using Kolvar::EasyButton;
using Kolvar::PopupMessage;

void EditorSession::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(world);
    visit(selection);
    visit(checks);
    visit(btnUndo);
    visit(btnRedo);
    visit(btnGrid);
    visit(btnHelp);
    visit(btnLeave);
    visit(txtUnsaved);
    visit(txtFile);
    visit(nGrid);
    visit(nHelp);
    visit(ebShift);
    visit(btnShift);
    visit(files);
}

// ---- Start ------------------------------------------------------------------------------------

void EditorSession::OnStart() {
    if (!world) return;
    // The recovery copy is dropped here and not in Save(), which can return while the write still
    // waits for an answer; until the write is done, that copy is still needed.
    world->onSaved = [this] {
        DropRecovery();
        recovered_.clear();
        Toast(
            EditorText(kTextSaved, {std::filesystem::path(world->LOAD_PATH).filename().string()}));
    };
    world->onEntryAdded = [this](ObjectPrefab& widget) { Added(widget); };
    world->onLeavingLevel = [this] { KeepTypedHealth(); };
    world->onBadText = [this](ObjectPrefab& widget) {
        if (selection) selection->Select(&widget);
    };
    // Events of other kinds are passed over, so the toasts announce newly recorded changes only.
    world->onHistory = [this](const WorldEditor::HistoryEvent& e) {
        if (e.kind == WorldEditor::HistoryEvent::Kind::Recorded) OnHistory(e.change, e.before);
    };
    // A button the screen does not have is skipped. The name goes to EditorCommand along with the
    // action.
    auto bind = [](EasyButton* b, const char* command, std::function<void()> act) {
        if (b) b->OnClick(EditorCommand(command, std::move(act)));
    };
    bind(btnUndo, "undoing", [this] { world->Undo(); });
    bind(btnRedo, "redoing", [this] { world->Redo(); });
    bind(btnGrid, "the grid", [this] { ToggleGrid(); });
    bind(btnHelp, "the help", [this] {
        if (nHelp) nHelp->SetActive(!nHelp->activeSelf());
    });
    bind(btnLeave, "leaving the editor", [this] { LeaveEditor(); });
    bind(btnShift, "shifting the wave's times", [this] { ShiftWave(); });
    // The editor binds its save and test buttons; a test asks about unsaved edits first.
    world->onTestClicked = [this] { AskTest(); };
    // A dragged card stays on the field and, with the grid on, lands on a grid point.
    for (ObjectPrefab* widget : world->listPrefab)
        widget->placeDrag = [this](Platform::Vec2 p) {
            // Snapping comes before clamping, so the bounds win over the grid: with a spacing of
            // 50 and a right limit of 890, a card dragged to 880 snaps to 900 and is then pulled
            // back to 890, off the grid.
            if (gridOn) p = SnapToGrid(p, gridSpacing);
            return world->fieldBounds ? KeepInside(p, *world->fieldBounds) : p;
        };
    if (txtFile) txtFile->text = std::filesystem::path(world->LOAD_PATH).filename().string();
    if (files) {
        files->open = [this](const std::string& path) { OpenFile(path); };
        files->current = [this] { return world->LOAD_PATH; };
        LevelFiles::Remember(world->LOAD_PATH);
    }
    if (nGrid) nGrid->SetActive(gridOn);
    if (nHelp) nHelp->SetActive(false);
    // Back from a test battle: the work as it was; else what a closed editor left unsaved.
    if (carry && carry->waiting)
        TakeBack();
    else
        OfferRecovery();
}

void EditorSession::OnDestroy() {
    // The screen goes without a test (leaving, the window closing): the recovery copy stays
    // only for edits that were neither saved nor discarded.
}

// Recognises a change by the exact label given to Commit, so a label altered there silently loses
// its toast. Numbers come from the state before the change, since the screen may show another wave
// afterwards, and are raised by one to count from 1.
void EditorSession::OnHistory(const std::string& change, const EditorState& before) const {
    const std::string wave = std::to_string(before.wave + 1);
    if (change == "deleting the wave") Toast(EditorText(kTextWaveDeleted, {wave}));
    if (change == "pasting the wave") Toast(EditorText(kTextWavePasted, {wave}));
    if (change == "deleting the level")
        Toast(EditorText(kTextLevelDeleted, {std::to_string(before.level + 1)}));
    if (change == "deleting a unit" || change == "deleting units")
        Toast(EditorText(kTextUnitDeleted));
}

void EditorSession::Toast(const std::string& text) const {
    if (Kolvar::ManagerToast::Instance) Kolvar::ManagerToast::Show(text, kToastSeconds);
}

// ---- The marker -------------------------------------------------------------------------------

bool EditorSession::Unsaved() const {
    if (!world) return false;
    const std::optional<EditorState> state = world->State();
    // When the world can give no state there is nothing to compare with the saved levels, and the
    // work counts as unsaved; the designer is then asked rather than let through.
    return !state || !world->history.IsSaved(state->levels);
}

void EditorSession::OnUpdate() {
    if (!world) return;
    if (txtUnsaved) txtUnsaved->gameObject()->SetActive(Unsaved());
    auto dim = [](EasyButton* b, bool on) {
        // Only the image's opacity changes here; the button's action stays bound.
        if (b && b->img) b->img->color.a = on ? 1.0f : 0.4f;
    };
    dim(btnUndo, world->history.CanUndo());
    dim(btnRedo, world->history.CanRedo());
    PlaceDialog();
    SuggestShift();
    sinceRecovery_ += Platform::Time::DeltaTime();
    if (sinceRecovery_ >= kRecoverySeconds) {
        // Reset before the write, so that a write that throws is tried again after a full interval
        // and not on the next frame.
        sinceRecovery_ = 0;
        WriteRecovery();
    }
}

// ---- Commands around the specified ones -------------------------------------------------------

void EditorSession::Save() {
    // The toast comes with the write (onSaved), which may wait for the designer's answer when
    // the file changed on disk.
    world->OnClickSave();
}

void EditorSession::ToggleGrid() {
    // The cards' placeDrag callbacks read gridOn at each call, so the change takes hold with the
    // next drag. Cards already lying off the grid stay where they are.
    gridOn = !gridOn;
    if (nGrid) nGrid->SetActive(gridOn);
}

void EditorSession::AskTest() {
    if (!Unsaved()) {
        StartTest();
        return;
    }
    Ask(EditorText(kTextTestUnsaved), EditorText(kTextSaveAndTest), EditorText(kTextTestSaved),
        EditorCommand("saving and testing",
                      [this] {
                          Save();
                          // The save may still be waiting for an answer about the file on disk.
                          // The battle then does not start, and the test has to be asked for
                          // again.
                          if (!Unsaved()) StartTest();
                      }),
        EditorCommand("testing the saved file", [this] { TestSaved(); }));
}

void EditorSession::Ask(const std::string& question, const std::string& first,
                        const std::string& second, std::function<void()> actFirst,
                        std::function<void()> actSecond, const std::string& title) {
    // The dialog's first button stays open by itself: this one closes it before it acts. Its
    // second button closes it too; its close button is Cancel.
    PopupMessage* dialog = Kolvar::ManagerPopup::GetPop<PopupMessage>();
    dialog->Init(
        question, title.empty() ? EditorText(kTextUnsavedTitle) : title, {},
        [dialog, act = std::move(actFirst)] {
            // Hidden before the action runs, so the dialog is gone even if the action throws or
            // changes the screen.
            dialog->Hide();
            act();
        },
        first, std::move(actSecond), second);
}

void EditorSession::TestSaved() {
    // The battle plays the file as saved: the level and wave on screen must be in it.
    std::optional<std::vector<Level>> saved;
    // With no file on disk, saved stays empty and the test is refused just as for a file that is
    // too short.
    if (Platform::Files::Exists(world->LOAD_PATH)) saved = LevelFile::Load(world->LOAD_PATH);
    const int level = world->currentLevel, wave = world->currentWave;
    // The level is checked before its listWave is read, which keeps the index in range: with 2
    // saved levels, index 2 stops at the second condition.
    const bool there = saved && level < static_cast<int>(saved->size()) &&
                       wave < static_cast<int>((*saved)[level].listWave.size());
    // Thrown before StartTest, so nothing has been handed on and the editor stays as it was.
    if (!there)
        throw std::invalid_argument(
            EditorText(kTextNotInSaved, {std::to_string(wave + 1), std::to_string(level + 1)}));
    StartTest();
}

void EditorSession::StartTest() {
    // The work is handed on first, while this screen still holds it; OnStart takes it back through
    // carry after the battle.
    HandOn();
    world->OnClickTest();
}

// ---- Shortcuts --------------------------------------------------------------------------------

bool EditorSession::OnShortcut(int press) {
    using namespace Platform;
    if (!world) return false;
    const int key = KeyOf(press);
    // A dialog on top is answered first: only Escape (its Cancel) reaches past it.
    if (DialogOpen()) return key == kKeyEscape && CloseTop();
    const bool ctrl = HasModifiers(press, kModCtrl), shift = HasModifiers(press, kModShift);
    // Answers true whatever the command achieved, so the key counts as used even when, say, Delete
    // finds no card selected.
    auto run = [](const char* command, std::function<void()> act) {
        EditorCommand(command, std::move(act))();
        return true;
    };
    if (ctrl) {
        switch (key) {
            case 's':
                return run("saving", [this] { Save(); });
            case 'z':
                return shift ? run("redoing", [this] { world->Redo(); })
                             : run("undoing", [this] { world->Undo(); });
            case 'y':
                return run("redoing", [this] { world->Redo(); });
            case 'd':
                return run("duplicating a unit", [this] { selection->DuplicateSelected(); });
            case 'a':
                return run("selecting every unit", [this] { selection->SelectAll(); });
            case 'c':
                return run("copying", [this] { Copy(); });
            case 'v':
                return run("pasting", [this] { Paste(); });
            // Ctrl with another key ends here, so Ctrl with an arrow does not fall through to a
            // nudge.
            default:
                return false;
        }
    }
    // One unit of the field for each press, ten with Shift. Repeated presses on the same cards are
    // merged into one undo step by Nudge.
    const float step = shift ? 10.0f : 1.0f;
    switch (key) {
        case kKeyDelete:
        case kKeyBackspace:
            return run("deleting a unit", [this] { selection->DeleteSelected(); });
        case kKeyLeft:
            return run("moving a unit", [this, step] { selection->Nudge(-step, 0); });
        case kKeyRight:
            return run("moving a unit", [this, step] { selection->Nudge(step, 0); });
        case kKeyUp:
            return run("moving a unit", [this, step] { selection->Nudge(0, step); });
        case kKeyDown:
            return run("moving a unit", [this, step] { selection->Nudge(0, -step); });
        case kKeyPageUp:
            return run("the previous wave", [this] {
                world->OnClickPrevWave();
                world->Commit("the previous wave");
            });
        case kKeyPageDown:
            return run("the next wave", [this] {
                world->OnClickNextWave();
                world->Commit("the next wave");
            });
        case kKeyF5:
            return run("the test battle", [this] { AskTest(); });
        case kKeyF1:
            if (nHelp) nHelp->SetActive(!nHelp->activeSelf());
            return true;
        case '/':
            if (!shift || !nHelp) return false;  // "?"
            nHelp->SetActive(!nHelp->activeSelf());
            return true;
        case kKeyEscape:
            // A field being typed in lets go first, then what is open closes; with nothing
            // left, Escape leaves the editor.
            if (Platform::Engine* engine = gameObject()->scene()->engine();
                engine && engine->focused()) {
                engine->SetFocus(nullptr);
                return true;
            }
            if (CloseTop()) return true;
            return run("leaving the editor", [this] { AskLeave(); });
        default:
            return false;
    }
}

bool EditorSession::DialogOpen() const {
    const Kolvar::ManagerPopup* popups = Kolvar::ManagerPopup::Instance;
    if (!popups) return false;
    // Hidden popups stay in the list, so it is their active state that counts and not the list's
    // length.
    for (const Kolvar::Popup* popup : popups->listPops)
        if (popup->gameObject()->activeSelf()) return true;
    return false;
}

void EditorSession::PlaceDialog() const {
    // The message dialog stands clear of the selected card (the one a question or an error
    // names): in the other half of the screen, across or above and below.
    Kolvar::ManagerPopup* popups = Kolvar::ManagerPopup::Instance;
    if (!popups || !DialogOpen()) return;
    const ObjectPrefab* card = selection ? selection->Selected() : nullptr;
    Platform::Vec3 at{0, 0, 0};
    if (card) {
        const Platform::Vec3 c = card->gameObject()->Position();
        // A card well to one side sends the dialog across, one near the middle column sends it up
        // or down. Were the side shift 300, a card at x = 150 would put the dialog at x = -300,
        // while one at x = 80 and y = 50 would put it below the centre.
        if (std::abs(c.x) > kDialogSideShift / 3)
            at.x = c.x > 0 ? -kDialogSideShift : kDialogSideShift;
        else
            at.y = c.y > 0 ? -kDialogUpShift : kDialogUpShift;
    }
    // Runs every frame, so a popup is moved only when it is not yet in place. Without a selected
    // card the place is the centre.
    for (Kolvar::Popup* popup : popups->listPops)
        if (popup->gameObject()->activeSelf() && popup->gameObject()->LocalPosition() != at)
            popup->gameObject()->SetLocalPosition(at);
}

// Closes one thing per call, in a fixed order: a popup, then a panel, then the selection. False
// means nothing was left to close, which is when Escape goes on to ask about leaving. It reads
// world without a check; OnShortcut has made sure of it before calling.
bool EditorSession::CloseTop() {
    // The dialog on top first: the popup layer's last shown popup.
    if (Kolvar::ManagerPopup* popups = Kolvar::ManagerPopup::Instance) {
        for (auto it = popups->listPops.rbegin(); it != popups->listPops.rend(); ++it)
            if ((*it)->gameObject()->activeSelf()) {
                (*it)->Hide();
                return true;
            }
    }
    // The list's order decides which of several open panels closes first; absent ones stand as
    // null and are skipped.
    for (Platform::GameObject* panel :
         {nHelp, files ? files->nPanel : nullptr, checks ? checks->nPanel : nullptr, world->nAdd,
          world->levelManager ? world->levelManager->gameObject() : nullptr})
        if (panel && panel->activeSelf()) {
            panel->SetActive(false);
            return true;
        }
    if (selection && selection->Selected()) {
        selection->Select(nullptr);
        return true;
    }
    return false;
}

// ---- Leaving ----------------------------------------------------------------------------------

void EditorSession::Leave(std::function<void()> leave) {
    // The action is copied into both answers below, because the dialog is answered after this call
    // has returned.
    if (!Unsaved()) {
        leave();
        return;
    }
    Ask(EditorText(kTextLeaveUnsaved), EditorText(kTextSaveChoice), EditorText(kTextDiscard),
        EditorCommand("saving before leaving",
                      [this, leave] {
                          Save();
                          // A save that is still waiting for an answer keeps the editor open;
                          // leaving must then be asked for again.
                          if (!Unsaved()) leave();
                      }),
        EditorCommand("leaving", [this, leave] {
            // Dropped before leaving; otherwise the next start could offer the discarded edits as
            // a recovery.
            DropRecovery();  // the designer chose to drop the edits
            leave();
        }));
}

void EditorSession::LeaveEditor() {
    if (onLeave) Leave(onLeave);
}

void EditorSession::AskLeave() {
    // Unlike LeaveEditor, this asks even when everything is saved, so a stray Escape does not
    // close the editor. With unsaved edits Leave puts its own question, and the designer sees one
    // dialog instead of two.
    if (!onLeave) return;
    if (Unsaved()) {
        Leave(onLeave);
        return;
    }
    Ask(
        EditorText(kTextLeaveAsk), EditorText(kTextLeaveChoice), EditorText(kTextStay),
        EditorCommand("leaving the editor", onLeave), [] {}, EditorText(kTextLeaveAsk));
}

bool EditorSession::OnQuitRequest() {
    // False holds the quit back while the question is open. Once the designer has saved or
    // discarded, the action given to Leave requests the quit anew; cancelling requests nothing,
    // and the editor stays.
    if (!Unsaved()) return true;
    Leave([] {
        if (Platform::Engine* e = Platform::Engine::Current()) e->RequestQuit();
    });
    return false;
}

}  // namespace WorldEditor
