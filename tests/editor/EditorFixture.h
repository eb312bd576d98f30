#pragma once
// A headless engine with the editor screen built on a level file of the case's own, and the
// hands of a designer: taps on buttons, drags of widgets and typing in fields, all through
// pointer and keyboard input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BattleScreen.h"
#include "app/EditorScreen.h"
#include "data/LevelFile.h"
#include "editor/EditorCarry.h"
#include "editor/LevelManager.h"
#include "editor/ManagerScene.h"
#include "editor/ObjectPrefab.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "services/popups/PopupMessage.h"
#include "support/CaseFolder.h"
#include "support/EngineFixture.h"

namespace KolvarTest {

// A unit entry of a wave.
inline WorldEditor::Object Unit(int id, float timeAppear, float x, float y, bool isEnemy = true,
                                float timeIdle = 0) {
    WorldEditor::Object o;
    o.type = WorldEditor::ObjectData::TYPE_UNIT;
    o.id = id;
    o.timeAppear = timeAppear;
    o.timeIdle = timeIdle;
    o.x = x;
    o.y = y;
    o.isEnemy = isEnemy;
    return o;
}

// A level of these waves.
inline WorldEditor::Level LevelOf(std::vector<std::vector<WorldEditor::Object>> waves,
                                  int enemyHP = 10000) {
    WorldEditor::Level level;
    level.enemyHP = enemyHP;
    level.listWave.clear();
    for (auto& entries : waves)
        level.listWave.push_back(WorldEditor::Wave{std::move(entries)});
    return level;
}

class EditorFixture : public EngineFixture {
  protected:
    // The designer's work across a test battle, as the registered screen keeps it.
    std::shared_ptr<WorldEditor::EditorCarry> carry = std::make_shared<WorldEditor::EditorCarry>();
    EditorFixture() {
        dir = KolvarTest::CaseFolder("kolvar-editor-");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "levels.json").string();
        ClearRequests();
        engine.RegisterScene(Kolvar::ManagerScene::EDITOR_SCENE, [this](Platform::Scene& s) {
            Kolvar::BuildEditorScreen(s, path, carry);
        });
        Kolvar::RegisterBattleScreen(engine);
    }
    ~EditorFixture() override {
        ClearRequests();
        std::filesystem::remove_all(dir);
    }
    static void ClearRequests() {
        Kolvar::ManagerScene::IsTest = false;
        Kolvar::ManagerScene::FromEditor = false;
        Kolvar::ManagerScene::Level = 0;
        Kolvar::ManagerScene::Wave = 0;
        Kolvar::ManagerScene::EditorLoadPath.clear();
    }

    // --- The file ---
    void WriteLevels(const std::vector<WorldEditor::Level>& levels) {
        Platform::Files::WriteAllAtomic(path, WorldEditor::LevelFile::GetJson(levels));
    }
    std::string FileText() const { return Platform::Files::ReadAll(path); }

    // --- The screen ---
    // Opens the editor on the file and steps its first frame.
    WorldEditor::WorldEditor& Open() {
        engine.LoadSceneNow(Kolvar::ManagerScene::EDITOR_SCENE);
        Step();
        world = Kolvar::FindEditor(scene());
        EXPECT_NE(world, nullptr);
        return *world;
    }
    // The shown widgets in pool order.
    std::vector<WorldEditor::ObjectPrefab*> Shown() const {
        std::vector<WorldEditor::ObjectPrefab*> shown;
        for (auto* w : world->listPrefab)
            if (w->gameObject()->activeSelf()) shown.push_back(w);
        return shown;
    }
    const WorldEditor::Wave& WaveRecord(int level, int wave) const {
        return world->listLevel.at(level).listWave.at(wave);
    }
    WorldEditor::LevelManager& Panel() const { return *world->levelManager; }

    // --- Hands ---
    // The screen pixel of an interface position.
    static Platform::Vec2 Screen(const Platform::Vec3& p) { return {p.x + 960, p.y + 540}; }
    // Closes the message dialogs that are open, as a designer presses OK before going on.
    void DismissDialogs() {
        std::vector<Kolvar::PopupMessage*> dialogs;
        for (int i = 0; i < scene().RootCount(); ++i)
            scene().GetRoot(i)->GetComponentsInChildren(dialogs, false);
        for (Kolvar::PopupMessage* d : dialogs)
            d->Hide();
    }
    // The message dialog on top, or nullptr when none is open.
    Kolvar::PopupMessage* OpenDialog() {
        std::vector<Kolvar::PopupMessage*> dialogs;
        for (int i = 0; i < scene().RootCount(); ++i)
            scene().GetRoot(i)->GetComponentsInChildren(dialogs, false);
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    // Answers the dialog on top with its first button (ok), its second (cancel) or its close
    // button; false when no dialog is open.
    enum class Answer { First, Second, Close };
    bool AnswerDialog(Answer answer) {
        Kolvar::PopupMessage* dialog = OpenDialog();
        if (!dialog) return false;
        const Kolvar::EasyButton* button = answer == Answer::First    ? dialog->btnOK
                                           : answer == Answer::Second ? dialog->btnCancel
                                                                      : dialog->btnClose;
        backend.input().Tap(Screen(button->gameObject()->Position()));
        Step();
        return true;
    }
    // Taps the middle of an object and steps the frame (after closing any open dialog).
    void Tap(const Platform::GameObject* o) {
        DismissDialogs();
        backend.input().Tap(Screen(o->Position()));
        Step();
    }
    void Click(const Kolvar::EasyButton* button) { Tap(button->gameObject()); }
    // Taps a field, goes to its end, deletes its text with Backspace, types text and ends the
    // edit with Return.
    void Retype(Platform::InputField* field, const std::string& text) {
        Tap(field->gameObject());
        backend.input().PressKey(Platform::kKeyEnd);
        for (size_t i = 0; i < field->text.size(); ++i)
            backend.input().PressKey(Platform::kKeyBackspace);
        backend.input().TypeText(text);
        backend.input().PressKey(Platform::kKeyReturn);
        Step();
    }
    // Presses a widget's picture `grab` pixels from its middle, moves the pointer by `by` in
    // four steps and releases it there.
    void Drag(const WorldEditor::ObjectPrefab* widget, Platform::Vec2 grab, Platform::Vec2 by) {
        const Platform::Vec2 from = Screen(widget->image->gameObject()->Position());
        const Platform::Vec2 start{from.x + grab.x, from.y + grab.y};
        backend.input().PointerDown(start);
        Step();
        for (int i = 1; i <= 4; ++i) {
            backend.input().PointerMove({start.x + by.x * i / 4, start.y + by.y * i / 4});
            Step();
        }
        backend.input().PointerUp({start.x + by.x, start.y + by.y});
        Step();
    }
    // Adds a unit through the add panel's slot of this kind (the panel is opened and closed
    // again) and drags it from where it comes to (x, y).
    WorldEditor::ObjectPrefab* AddUnit(int id, float x, float y) {
        Click(world->btnAdd);
        WorldEditor::ObjectSlot* slot = nullptr;
        for (auto* s : world->objSlot)
            if (s->gameObject()->activeSelf() && s->id == id) slot = s;
        EXPECT_NE(slot, nullptr) << "no palette slot for unit " << id;
        if (!slot) return nullptr;
        Step();  // the palette is laid out once it shows
        const std::vector<WorldEditor::ObjectPrefab*> before = Shown();
        Click(slot->button);
        Click(world->btnBack);
        WorldEditor::ObjectPrefab* added = nullptr;
        for (auto* w : Shown())
            if (std::find(before.begin(), before.end(), w) == before.end()) added = w;
        EXPECT_NE(added, nullptr);
        // It comes at a free spot near the middle; dragged from there to (x, y).
        if (added) {
            const Platform::Vec3 at = added->gameObject()->LocalPosition();
            if (at.x != x || at.y != y) Drag(added, {0, 0}, {x - at.x, y - at.y});
        }
        return added;
    }

    // Opens the level list panel if it is closed and goes to the level of this number.
    void GoToLevel(const std::string& number) {
        if (!Panel().gameObject()->activeSelf()) Click(world->btnLevel);
        Retype(Panel().ebLevel, number);
        Click(Panel().btnGo);
        Click(Panel().btnBack);
    }

    std::filesystem::path dir;
    std::string path;
    WorldEditor::WorldEditor* world = nullptr;
};

}  // namespace KolvarTest
