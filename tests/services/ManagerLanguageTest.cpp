// Texts in two languages: the lookup by row position in the language of the player record,
// its failures, the shipped table, and labels that follow the language-change event.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "campaign/CampaignTexts.h"
#include "data/IDs.h"
#include "editor/EditorTexts.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"
#include "services/SaveFolder.h"
#include "services/events/ManagerEvent.h"
#include "services/storage/SaveData.h"
#include "services/texts/LanguageView.h"
#include "services/texts/ManagerLanguage.h"
#include "support/EngineFixture.h"

using namespace Kolvar;
namespace fs = std::filesystem;

namespace {

// Looks texts up through ManagerLanguage, either in the shipped table or in a small one that
// UseTable writes to a folder of its own, with the language taken from SaveData. The loaded table
// and the event registrations are static, so both are dropped before and after each test;
// otherwise rows or labels would carry over. A table that has loaded is held, so UseTable must
// come before a test's first successful lookup.
class ManagerLanguageTest : public KolvarTest::EngineFixture {
  protected:
    ManagerLanguageTest() {
        ManagerLanguage::Unload();
        ManagerEvent::ClearEvent();
    }
    ~ManagerLanguageTest() override {
        ManagerLanguage::Unload();
        ManagerEvent::ClearEvent();
        Platform::Resources::SetRoot("");
        // The overload with an error code keeps a failed cleanup from throwing out of the
        // destructor.
        std::error_code ec;
        // Empty unless UseTable ran, in which case there is a folder to remove.
        if (!resources_.empty()) fs::remove_all(resources_, ec);
    }
    // Resources from a folder of the test's own, with this language table (none: no table).
    void UseTable(const char* json) {
        // Derived from the save folder's path and kept, so a second call in the same test reuses
        // the folder.
        if (resources_.empty()) resources_ = folder.dir + "-resources";
        // Wipes the table of an earlier call, so that a null argument really means no table.
        fs::remove_all(resources_);
        fs::create_directories(resources_ + "/Datas");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it.
        if (json) std::ofstream(resources_ + "/Datas/Language.json") << json;
        Platform::Resources::SetRoot(resources_);
    }

    KolvarTest::SaveFolder folder;

  private:
    std::string resources_;
};

TEST_F(ManagerLanguageTest, NegativeNumberIsEmptyWithoutTouchingTheRecordOrTheTable) {
    UseTable(nullptr);
    Platform::Files::WriteAllAtomic(folder.File(), "unreadable");  // loading it would log
    // The negative number has to be answered before the record is read for its language and before
    // the table is loaded, as both would fail here and leave a log entry.
    EXPECT_EQ(ManagerLanguage::Get(-1), "");
    EXPECT_TRUE(logs.empty());
    EXPECT_TRUE(Platform::Files::Exists(folder.File()));
}

TEST_F(ManagerLanguageTest, OnlyExactlyViSelectsVietnamese) {
    // The code is compared exactly: upper case, a trailing space, an unknown code and an empty one
    // all fall back to English.
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"vi", "Đã mở khóa"}, {"en", "Unlocked"}, {"", "Unlocked"},
        {"VI", "Unlocked"},   {"fr", "Unlocked"}, {"vi ", "Unlocked"},
    };
    // The language is read at each lookup, so changing the record is enough and the table stays
    // loaded between cases.
    for (const auto& c : cases) {
        SaveData::Instance().language = c.code;
        EXPECT_EQ(ManagerLanguage::Get(IDs::LANG_ID_UNLOCKED), c.text) << '"' << c.code << '"';
    }
}

TEST_F(ManagerLanguageTest, RowsAreFoundByPositionNotByTheirId) {
    // The ids 5 to 7 differ from the positions 0 to 2 on purpose: Get(0) yields "five", while a
    // search for id 0 would find no row.
    UseTable(R"([{"id":5,"en":"five","vi":"năm"},{"id":6,"en":"six","vi":"sáu"},)"
             R"({"id":7,"en":"seven","vi":"bảy"}])");
    EXPECT_EQ(ManagerLanguage::Get(0), "five");
    SaveData::Instance().language = "vi";
    EXPECT_EQ(ManagerLanguage::Get(2), "bảy");
    // Three rows end at position 2, so 3 is the first number past the table.
    EXPECT_THROW(ManagerLanguage::Get(3), std::out_of_range);
    EXPECT_NO_THROW(ManagerLanguage::Get(2)) << "the table is still held";
}

TEST_F(ManagerLanguageTest, TableThatFailedToLoadIsTriedAgainAtTheNextLookup) {
    UseTable(nullptr);
    EXPECT_THROW(ManagerLanguage::Get(0), std::runtime_error);
    // A failed load is both logged and thrown.
    ASSERT_EQ(CountLogs(Platform::LogType::Error), 1);
    EXPECT_EQ(logs.back().message, "ManagerLanguage");
    UseTable(R"([{"id":0,"en":"back","vi":"lại"}])");
    // The failure must not be remembered as an empty table, or this lookup would fail although the
    // file is now there.
    EXPECT_EQ(ManagerLanguage::Get(0), "back");
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 1);
}

TEST_F(ManagerLanguageTest, ShippedTableHasEveryTextInBothLanguages) {
    const std::vector<ManagerLanguage>& rows = ManagerLanguage::ListLanguageData();
    // The constant is used as a row position, so the table needs at least one row more than its
    // value.
    ASSERT_GT(rows.size(), static_cast<size_t>(CampaignTexts::BEATEN_BY))
        << "the campaign's texts come last, after the level editor's";
    // The campaign's rows follow the editor's without a gap. Adding an editor text therefore
    // shifts every campaign position, and the constants must move with it.
    EXPECT_EQ(CampaignTexts::BARRACKS, WorldEditor::kTextLast + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Lookups ignore the id, but a mismatch reveals a row inserted or removed without
        // renumbering.
        EXPECT_EQ(rows[i].id, static_cast<int>(i)) << "each row's id is its position";
        EXPECT_FALSE(rows[i].en.empty()) << i;
        EXPECT_FALSE(rows[i].vi.empty()) << i;
    }
    // Samples from different places tie the constants to their words, which catches shifted rows
    // whose ids were renumbered and still look consistent.
    EXPECT_EQ(rows[IDs::LANG_ID_TUT_10].en, "You are ready. Good luck, commander!");
    EXPECT_EQ(rows[IDs::LANG_ID_VICTORY].en, "Victory");
    EXPECT_EQ(rows[IDs::LANG_ID_VICTORY].vi, "Chiến thắng");
    EXPECT_EQ(rows[IDs::LANG_ID_BACK_TO_EDITOR].en, "Back to editor");
    EXPECT_EQ(rows[IDs::LANG_ID_NEED_MORE_MONEY].vi, "Không đủ tiền");
}

// Adds labels with a LanguageView, which registers for the language-change event by its first
// frame and rewrites the Text beside it on each delivery. Tests must therefore step once before
// raising the event.
class LanguageViewTest : public ManagerLanguageTest {
  protected:
    Platform::GameObject* Label(const char* text, int id) {
        Platform::GameObject* o = Make("Label");
        if (text) o->AddComponent<Platform::Text>()->text = text;
        // The id is set while the component is being added, so the view has it before its first
        // frame.
        o->AddComponentWith<LanguageView>([id](LanguageView& v) { v.id = id; });
        return o;
    }
    static void Raise() { ManagerEvent::RaiseEvent(ManagerLanguage::EVENT_CHANGE_LANGUAGE); }
};

TEST_F(LanguageViewTest, LabelKeepsItsTextUntilTheLanguageChanges) {
    Platform::GameObject* o = Label("Authored", IDs::LANG_ID_VICTORY);
    Platform::Text* text = o->GetComponent<Platform::Text>();
    Step(3);
    EXPECT_EQ(text->text, "Authored");
    Raise();
    EXPECT_EQ(text->text, "Victory");
    SaveData::Instance().language = "vi";
    // The event carries no language, so the record has to be changed before it is raised; the view
    // looks the text up on delivery.
    Raise();
    EXPECT_EQ(text->text, "Chiến thắng");
}

TEST_F(LanguageViewTest, LabelWithoutTextRegistersNothing) {
    Label(nullptr, IDs::LANG_ID_VICTORY);
    Step();
    EXPECT_TRUE(ManagerEvent::Registrations().empty());
    // Raising an event that nobody listens to must pass without an exception.
    Raise();
}

TEST_F(LanguageViewTest, LabelThatIsGoneLeavesTheBus) {
    Platform::GameObject* gone = Label("a", IDs::LANG_ID_SAVE);
    Platform::Text* stays = Label("b", IDs::LANG_ID_WAVE)->GetComponent<Platform::Text>();
    Step();
    ASSERT_EQ(ManagerEvent::Registrations().size(), 2u);
    Platform::Destroy(gone);
    Step();
    EXPECT_EQ(ManagerEvent::Registrations().size(), 1u);
    // A registration left by the destroyed label would be called here.
    Raise();
    EXPECT_EQ(stays->text, "Wave");
}

TEST_F(LanguageViewTest, NumberPastTheTableFailsOnlyThatDelivery) {
    // The failing label is created first, so it is registered and served first. Its exception
    // leaves RaiseEvent before the second label is reached.
    Platform::Text* bad = Label("bad", 1000)->GetComponent<Platform::Text>();
    Platform::Text* good = Label("good", IDs::LANG_ID_OK)->GetComponent<Platform::Text>();
    Step();
    EXPECT_THROW(Raise(), std::out_of_range);
    EXPECT_EQ(bad->text, "bad");
    EXPECT_EQ(good->text, "good") << "the delivery ends at the failing label";
}

}  // namespace
