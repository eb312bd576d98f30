#include "editor/EditorSession.h"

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
}

// ---- Start ------------------------------------------------------------------------------------

void EditorSession::OnStart() {
    if (!world) return;
    world->onSaved = [this] {
        Toast(
            EditorText(kTextSaved, {std::filesystem::path(world->LOAD_PATH).filename().string()}));
    };
    world->onHistory = [this](const WorldEditor::HistoryEvent& e) {
        if (e.kind == WorldEditor::HistoryEvent::Kind::Recorded) OnHistory(e.change, e.before);
    };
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
    // The editor binds its save and test buttons; a test asks about unsaved edits first.
    world->onTestClicked = [this] { AskTest(); };
    // A dragged card stays on the field and, with the grid on, lands on a grid point.
    for (ObjectPrefab* widget : world->listPrefab)
        widget->placeDrag = [this](Platform::Vec2 p) {
            if (gridOn) p = SnapToGrid(p, gridSpacing);
            return world->fieldBounds ? KeepInside(p, *world->fieldBounds) : p;
        };
    if (txtFile) txtFile->text = std::filesystem::path(world->LOAD_PATH).filename().string();
    if (nGrid) nGrid->SetActive(gridOn);
    if (nHelp) nHelp->SetActive(false);
}

void EditorSession::OnHistory(const std::string& change, const EditorState& before) const {
    const std::string wave = std::to_string(before.wave + 1);
    if (change == "deleting the wave") Toast(EditorText(kTextWaveDeleted, {wave}));
    if (change == "pasting the wave") Toast(EditorText(kTextWavePasted, {wave}));
    if (change == "deleting the level")
        Toast(EditorText(kTextLevelDeleted, {std::to_string(before.level + 1)}));
    if (change == "deleting a unit") Toast(EditorText(kTextUnitDeleted));
}

void EditorSession::Toast(const std::string& text) const {
    if (Kolvar::ManagerToast::Instance) Kolvar::ManagerToast::Show(text, kToastSeconds);
}

// ---- The marker -------------------------------------------------------------------------------

bool EditorSession::Unsaved() const {
    if (!world) return false;
    const std::optional<EditorState> state = world->State();
    return !state || !world->history.IsSaved(state->levels);
}

void EditorSession::OnUpdate() {
    if (!world) return;
    if (txtUnsaved) txtUnsaved->gameObject()->SetActive(Unsaved());
    auto dim = [](EasyButton* b, bool on) {
        if (b && b->img) b->img->color.a = on ? 1.0f : 0.4f;
    };
    dim(btnUndo, world->history.CanUndo());
    dim(btnRedo, world->history.CanRedo());
}

// ---- Commands around the specified ones -------------------------------------------------------

void EditorSession::Save() {
    // The toast comes with the write (onSaved), which may wait for the designer's answer when
    // the file changed on disk.
    world->OnClickSave();
}

void EditorSession::ToggleGrid() {
    gridOn = !gridOn;
    if (nGrid) nGrid->SetActive(gridOn);
}

void EditorSession::AskTest() {
    if (!Unsaved()) {
        world->OnClickTest();
        return;
    }
    Ask(EditorText(kTextTestUnsaved), EditorText(kTextSaveAndTest), EditorText(kTextTestSaved),
        EditorCommand("saving and testing",
                      [this] {
                          Save();
                          if (!Unsaved()) world->OnClickTest();
                      }),
        EditorCommand("testing the saved file", [this] { TestSaved(); }));
}

void EditorSession::Ask(const std::string& question, const std::string& first,
                        const std::string& second, std::function<void()> actFirst,
                        std::function<void()> actSecond) {
    // The dialog's first button stays open by itself: this one closes it before it acts. Its
    // second button closes it too; its close button is Cancel.
    PopupMessage* dialog = Kolvar::ManagerPopup::GetPop<PopupMessage>();
    dialog->Init(
        question, EditorText(kTextUnsavedTitle), {},
        [dialog, act = std::move(actFirst)] {
            dialog->Hide();
            act();
        },
        first, std::move(actSecond), second);
}

void EditorSession::TestSaved() {
    // The battle plays the file as saved: the level and wave on screen must be in it.
    std::optional<std::vector<Level>> saved;
    if (Platform::Files::Exists(world->LOAD_PATH)) saved = LevelFile::Load(world->LOAD_PATH);
    const int level = world->currentLevel, wave = world->currentWave;
    const bool there = saved && level < static_cast<int>(saved->size()) &&
                       wave < static_cast<int>((*saved)[level].listWave.size());
    if (!there)
        throw std::invalid_argument(
            EditorText(kTextNotInSaved, {std::to_string(wave + 1), std::to_string(level + 1)}));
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
            case 'c':
                return run("copying the wave", [this] { world->OnClickCopyWave(); });
            case 'v':
                return run("pasting the wave", [this] {
                    world->OnClickPasteWave();
                    world->Commit("pasting the wave");
                });
            default:
                return false;
        }
    }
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
            return run("leaving the editor", [this] { LeaveEditor(); });
        default:
            return false;
    }
}

bool EditorSession::DialogOpen() const {
    const Kolvar::ManagerPopup* popups = Kolvar::ManagerPopup::Instance;
    if (!popups) return false;
    for (const Kolvar::Popup* popup : popups->listPops)
        if (popup->gameObject()->activeSelf()) return true;
    return false;
}

bool EditorSession::CloseTop() {
    // The dialog on top first: the popup layer's last shown popup.
    if (Kolvar::ManagerPopup* popups = Kolvar::ManagerPopup::Instance) {
        for (auto it = popups->listPops.rbegin(); it != popups->listPops.rend(); ++it)
            if ((*it)->gameObject()->activeSelf()) {
                (*it)->Hide();
                return true;
            }
    }
    for (Platform::GameObject* panel :
         {nHelp, checks ? checks->nPanel : nullptr, world->nAdd,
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
    if (!Unsaved()) {
        leave();
        return;
    }
    Ask(EditorText(kTextLeaveUnsaved), EditorText(kTextSaveChoice), EditorText(kTextDiscard),
        EditorCommand("saving before leaving",
                      [this, leave] {
                          Save();
                          if (!Unsaved()) leave();
                      }),
        EditorCommand("leaving", leave));
}

void EditorSession::LeaveEditor() {
    if (onLeave) Leave(onLeave);
}

bool EditorSession::OnQuitRequest() {
    if (!Unsaved()) return true;
    Leave([] {
        if (Platform::Engine* e = Platform::Engine::Current()) e->RequestQuit();
    });
    return false;
}

}  // namespace WorldEditor
