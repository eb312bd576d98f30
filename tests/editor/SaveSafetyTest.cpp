// Saving from the editor loses nothing that is on disk: a level file that could not be read is
// kept aside by the first save over it that goes through, the version before each save stays as
// .bak, and a file another editor saved since it was read is not saved over without asking.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditorFixture.h"
#include "services/SaveFolder.h"
#include "services/popups/PopupMessage.h"
#include "services/storage/ManagerStorage.h"

using namespace KolvarTest;
namespace fs = std::filesystem;

namespace {

class SaveSafety : public EditorFixture {
  protected:
    // The dialogs showing, in the order they were found.
    std::vector<Kolvar::PopupMessage*> Dialogs() {
        std::vector<Kolvar::PopupMessage*> all, shown;
        for (int i = 0; i < scene().RootCount(); ++i)
            scene().GetRoot(i)->GetComponentsInChildren(all, false);
        for (auto* d : all)
            if (d->gameObject()->ActiveInHierarchy()) shown.push_back(d);
        return shown;
    }
    // Taps a button of an open dialog (Tap would close the dialogs first).
    void Press(const Kolvar::EasyButton* button) {
        backend.input().Tap(Screen(button->gameObject()->Position()));
        Step();
    }
    // The names in the folder that start with the level file's name and this tail.
    std::vector<std::string> Kept(const std::string& tail) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("levels.json" + tail)) names.push_back(name);
        }
        return names;
    }
    static std::string Read(const fs::path& p) { return Platform::Files::ReadAll(p.string()); }
};

TEST_F(SaveSafety, AnUnreadableFileIsKeptAsideBeforeTheFirstSaveAndTheDialogSaysSo) {
    const std::string unreadable = R"([{"enemyHP":10000,"listWave":[],},{"enemyHP":5}])";
    Platform::Files::WriteAllAtomic(path, unreadable);
    Open();
    DismissDialogs();  // the error dialog about the file
    Click(world->btnSave);
    const std::vector<std::string> kept = Kept(".unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(dir / kept[0]), unreadable) << "the file's bytes, kept whole";
    EXPECT_EQ(FileText(), R"([{"enemyHP":10000,"listWave":[{"listObj":[]}]}])");
    const std::vector<Kolvar::PopupMessage*> shown = Dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0]->txtContent->text.find("kept aside"), std::string::npos);
    EXPECT_NE(shown[0]->txtContent->text.find(kept[0]), std::string::npos);
    // The next save is an ordinary one: the file it replaces is now the editor's own.
    AddUnit(1, 100, 0);
    Click(world->btnSave);
    EXPECT_EQ(Kept(".unreadable-").size(), 1u);
    EXPECT_EQ(Read(path + ".bak"), R"([{"enemyHP":10000,"listWave":[{"listObj":[]}]}])");
    EXPECT_TRUE(Dialogs().empty());
}

// The disk fills up during the save: the unreadable file stays where it was, nothing is kept
// aside yet, and the next save that goes through keeps it then.
TEST_F(SaveSafety, AFailedSaveLeavesAnUnreadableFileWhereItWas) {
    const std::string unreadable = "[{\"enemyHP\": 10000, \"listWave\": [}";
    Platform::Files::WriteAllAtomic(path, unreadable);
    Open();
    DismissDialogs();
    Platform::Files::FailNextWriteAfter(10);
    Click(world->btnSave);
    EXPECT_EQ(FileText(), unreadable);
    EXPECT_TRUE(Kept(".unreadable-").empty()) << "not moved before the new file is whole";
    DismissDialogs();
    Click(world->btnSave);
    const std::vector<std::string> kept = Kept(".unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(dir / kept[0]), unreadable);
    EXPECT_NE(FileText(), unreadable);
}

TEST_F(SaveSafety, EverySaveKeepsTheVersionBeforeItAsBak) {
    WriteLevels({LevelOf({{Unit(1, 2, -100, 0)}}, 8000)});
    const std::string first = FileText();
    Open();
    Click(world->btnSave);
    EXPECT_EQ(Read(path + ".bak"), first);
    AddUnit(2, 50, 0);
    Click(world->btnSave);
    const std::string second = FileText();
    EXPECT_NE(second, first);
    EXPECT_EQ(Read(path + ".bak"), first) << "the first save wrote the same text again";
    AddUnit(3, -50, 0);
    Click(world->btnSave);
    EXPECT_EQ(Read(path + ".bak"), second);
    EXPECT_EQ(Kept(".unreadable-").size(), 0u);
}

// Two editors on one file: the second editor's save finds the first one's and asks.
TEST_F(SaveSafety, AFileSavedElsewhereSinceItWasReadIsNotSavedOverWithoutAsking) {
    enum class Choice { Overwrite, Reload, Cancel };
    for (const Choice choice : {Choice::Overwrite, Choice::Reload, Choice::Cancel}) {
        SCOPED_TRACE(static_cast<int>(choice));
        WriteLevels({LevelOf({{Unit(1, 2, -100, 0)}}, 8000)});
        Open();
        AddUnit(2, 50, 0);  // this editor's change
        // Another editor saves its own change.
        Platform::Files::WriteAllAtomic(
            path, WorldEditor::LevelFile::GetJson(
                      {LevelOf({{Unit(1, 2, -100, 0)}}, 7000), LevelOf({{}})}));
        const std::string theirs = FileText();
        Click(world->btnSave);
        EXPECT_EQ(FileText(), theirs) << "nothing is written before the choice";
        std::vector<Kolvar::PopupMessage*> shown = Dialogs();
        ASSERT_EQ(shown.size(), 1u);
        Kolvar::PopupMessage& ask = *shown[0];
        EXPECT_NE(ask.txtContent->text.find("changed on disk"), std::string::npos);
        EXPECT_EQ(ask.btnOK->Text(), "Overwrite");
        EXPECT_EQ(ask.btnCancel->Text(), "Reload");
        switch (choice) {
            case Choice::Overwrite:
                Press(ask.btnOK);
                EXPECT_NE(FileText(), theirs);
                EXPECT_EQ(Read(path + ".bak"), theirs) << "theirs is the version before";
                ASSERT_EQ(world->listLevel.size(), 1u);
                EXPECT_EQ(WaveRecord(0, 0).listObj.size(), 2u);
                break;
            case Choice::Reload:
                Press(ask.btnCancel);
                EXPECT_EQ(FileText(), theirs);
                ASSERT_EQ(world->listLevel.size(), 2u);
                EXPECT_EQ(world->listLevel[0].enemyHP, 7000);
                EXPECT_EQ(Shown().size(), 1u) << "this editor's unit is dropped";
                // Now the editor has their version: a save does not ask again.
                Click(world->btnSave);
                EXPECT_TRUE(Dialogs().empty());
                break;
            case Choice::Cancel:
                Press(ask.btnClose);
                EXPECT_EQ(FileText(), theirs);
                EXPECT_EQ(Shown().size(), 2u) << "this editor's change stays on screen";
                Click(world->btnSave);
                EXPECT_EQ(Dialogs().size(), 1u) << "and the next save asks again";
                break;
        }
        EXPECT_TRUE(Dialogs().size() <= 1u);
        DismissDialogs();
    }
}

// A save that failed as the game quit was seen by nobody: the next start says so, once.
TEST_F(SaveSafety, TheStartAfterAFailedSaveTellsThePlayerWhy) {
    SaveFolder folder;
    Platform::Files::WriteAllAtomic(folder.File() + ".not-saved",
                                    "cannot write " + folder.File() + ": No space left on device");
    WriteLevels({LevelOf({{}})});
    Open();
    const std::vector<Kolvar::PopupMessage*> shown = Dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->txtContent->text,
              "Your progress could not be saved last time: cannot write " + folder.File() +
                  ": No space left on device");
    EXPECT_FALSE(fs::exists(folder.File() + ".not-saved"));
    DismissDialogs();
    Open();
    EXPECT_TRUE(Dialogs().empty()) << "told once";
}

// The windowed editor on a data folder that cannot be written: the screen is there, with a
// dialog that says why nothing can be saved (it was a blank window).
TEST_F(SaveSafety, AnUnwritableDataFolderIsSaidInADialogOverTheEditor) {
    SaveFolder folder;
    Platform::Files::WriteAllAtomic(folder.dir + "/file", "");
    setenv("KOLVAR_DATA_DIR", (folder.dir + "/file/data").c_str(), 1);  // under a file
    Platform::Files::ResetDataDir();
    Kolvar::RegisterEditorScreen(engine, "");
    world = &Open();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->listLevel.size(), 1u) << "a new level to work on";
    const std::vector<Kolvar::PopupMessage*> shown = Dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->txtContent->text.starts_with(
        "The data folder cannot be written, so nothing can be saved:\ncannot write " + folder.dir +
        "/file/data/levels.json: Not a directory"))
        << shown[0]->txtContent->text;
}

}  // namespace
