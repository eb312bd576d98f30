// The level model and the level file: defaults, entries, the exact file text, reading it back
// and saving it whole.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>

#include "data/LevelFile.h"
#include "platform/engine/Files.h"
#include "support/CaseFolder.h"
#include "support/EngineFixture.h"

using Platform::LogType;
using WorldEditor::Level;
using WorldEditor::LevelFile;
using WorldEditor::Object;
using WorldEditor::Wave;
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// glibc's setlocale keeps one copy of the LOCPATH search list it builds for a generated locale
// (below) until exit; that is the C library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its C name and reads the text as one rule per line.
    // A leak with the named function in its stack is ignored; other leaks are still reported.
    return "leak:__argz_add_sep\n";
}
#endif

namespace {

// Its fractions, 2.5, 35.5 and 1.5, are exact in a float, so the tests can compare the values read
// with == and need no tolerance.
const std::string kExample =
    R"([{"enemyHP":10000,"listWave":[{"listObj":[{"type":1,"id":3,"timeAppear":2.5,"timeIdle":0,)"
    R"("x":-120,"y":35.5,"isEnemy":true},{"type":1,"id":7,"timeAppear":4,"timeIdle":1.5,"x":300,)"
    R"("y":-20,"isEnemy":false}]}]}])";

// An entry that can be saved: type and id are set, the other fields keep their zero defaults.
// Tests vary timeAppear and x to tell entries apart when they check the order.
Object Entry(float timeAppear, float x = 0) {
    Object o;
    o.type = 1;
    o.id = 3;
    o.timeAppear = timeAppear;
    o.x = x;
    return o;
}

using LevelFileTest = KolvarTest::EngineFixture;

TEST_F(LevelFileTest, TheExampleFileReadsAndWritesBackByteForByte) {
    const auto levels = LevelFile::Read(kExample);
    // ASSERT ends the test on failure, which matters before the optional is dereferenced and
    // before entries are indexed.
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 1u);
    const auto& entries = (*levels)[0].listWave.at(0).listObj;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, 3);
    EXPECT_EQ(entries[0].y, 35.5f);
    EXPECT_TRUE(entries[0].isEnemy);
    EXPECT_EQ(entries[1].id, 7);
    EXPECT_EQ(entries[1].timeIdle, 1.5f);
    // Equal values alone would not prove the file form, so the text written back is compared as
    // well.
    EXPECT_EQ(LevelFile::GetJson(*levels), kExample);
    // A leading byte-order mark is skipped.
    EXPECT_EQ(LevelFile::Read("\xEF\xBB\xBF" + kExample), levels);
    EXPECT_TRUE(logs.empty());
}

TEST_F(LevelFileTest, NewRecordsHaveTheirDefaults) {
    const Level level;
    // A level made in code starts with 10000 health and one empty wave. A level read from a file
    // with these keys absent gets 0 and no waves instead, so the two defaults must not be merged.
    EXPECT_EQ(level.enemyHP, 10000);
    ASSERT_EQ(level.listWave.size(), 1u);
    EXPECT_TRUE(level.listWave[0].listObj.empty());
    // The parentheses keep the commas of the braced list from being split into macro arguments.
    // The seven values follow the order type, id, timeAppear, timeIdle, x, y, isEnemy.
    EXPECT_EQ(Object{}, (Object{0, 0, 0, 0, 0, 0, false}));

    EXPECT_EQ(LevelFile::GetJson({level}), R"([{"enemyHP":10000,"listWave":[{"listObj":[]}]}])");
    EXPECT_EQ(LevelFile::GetJson({}), "[]");
    const auto back = LevelFile::Read(LevelFile::GetJson({level}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, std::vector<Level>{level});
}

TEST_F(LevelFileTest, AnEntryWritesItsSevenKeysInOrder) {
    Object o{1, -3, 0.1f, 100, -0.5f, 1234.5678f, true};
    // The entry's text comes without its surrounding braces. Floats keep seven significant digits,
    // so 1234.5678 is rounded to 1234.568.
    EXPECT_EQ(o.GetJson(),
              R"("type":1,"id":-3,"timeAppear":0.1,"timeIdle":100,"x":-0.5,"y":1234.568,)"
              R"("isEnemy":true)");
    // JSON has no form for NaN, so writing throws and no broken text is produced.
    o.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(o.GetJson(), std::domain_error);
}

// The general float form of the file, through an entry's text. Used with the process locale
// as it is and with a decimal-comma locale.
void ExpectFloatForms() {
    struct Case {
        float value;
        const char* text;
    };
    // Numbers are rounded to seven significant digits and lose trailing zeros. Plain digits run
    // from 0.0001 up to 9999999; outside that an exponent of at least two digits is used, as in
    // 1E-05 and 1E+07. So 1234567.5 becomes 1234568, while 12345678 needs eight digits and becomes
    // 1.234568E+07. 1e-45f is stored as the smallest float above zero and prints as 1.401298E-45.
    const Case cases[] = {
        {0.1f, "0.1"},
        {100, "100"},
        {-0.5f, "-0.5"},
        {1234.5678f, "1234.568"},
        {0.00001f, "1E-05"},
        {0, "0"},
        {-120, "-120"},
        {2.5f, "2.5"},
        {35.25f, "35.25"},
        {0.001f, "0.001"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {1234567, "1234567"},
        {9999999, "9999999"},
        {12345678, "1.234568E+07"},
        {10000000, "1E+07"},
        {-0.000015f, "-1.5E-05"},
        {3.4028235e38f, "3.402823E+38"},
        {1e-45f, "1.401298E-45"},
        {1234567.5f, "1234568"},
    };
    for (const Case& c : cases) {
        Object o;
        o.x = c.value;
        const std::string json = o.GetJson();
        // Skips the four characters of the key and its colon, then takes everything up to the next
        // comma. A decimal comma would cut 0.1 down to "0", so the comparison also catches a
        // writer that follows the locale.
        const size_t at = json.find("\"x\":") + 4;
        EXPECT_EQ(json.substr(at, json.find(',', at) - at), c.text) << "value " << c.value;
    }
}

TEST_F(LevelFileTest, FloatsTakeTheGeneralFormWithAPoint) {
    ExpectFloatForms();
}

// Sets a locale that writes decimal commas, generating one with localedef when none is
// installed; restores the process locale when done.
class CommaLocale {
  public:
    CommaLocale() {
        // The name is copied into a string because the next setlocale call may overwrite the
        // buffer that this pointer refers to.
        previous_ = std::setlocale(LC_ALL, nullptr);
        // Systems spell the same locale differently. The first name that setlocale accepts is
        // kept, and an empty name_ means that none was.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) {
                name_ = name;
                break;
            }
        if (name_.empty()) Generate();
        // The C++ global locale is changed too, so that streams created from here on also use
        // decimal commas and not just printf and its relatives.
        if (!name_.empty()) std::locale::global(std::locale(name_));
    }
    ~CommaLocale() {
        if (!dir_.empty()) unsetenv("LOCPATH");
        // Making the classic locale global also resets the C locale to "C". The saved name
        // therefore has to be restored after this call, or it would be overwritten.
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, previous_.c_str());
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Finding a locale is not enough: the decimal point in effect must really be a comma, or the
    // test would prove nothing.
    bool active() const { return !name_.empty() && std::localeconv()->decimal_point[0] == ','; }

  private:
    void Generate() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("kolvar-locale-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // Without a working localedef, name_ stays empty, active() is false and the test is
        // skipped.
        if (std::system(command.c_str()) != 0) return;
        // glibc searches LOCPATH for locale files, so it has to be set before setlocale is asked
        // for the new name.
        setenv("LOCPATH", dir_.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) name_ = "de_DE.UTF-8";
    }
    std::string previous_, name_;
    fs::path dir_;
};

TEST_F(LevelFileTest, ADecimalCommaLocaleStillWritesAndReadsPoints) {
    // The object lives until the test returns, so the locale is restored on a skip and on a failed
    // ASSERT as well.
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no decimal-comma locale on this machine";
    char probe[16];
    // Proves that the C library now writes commas. Otherwise the checks below could pass without
    // testing the locale at all.
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5");
    ExpectFloatForms();
    const auto levels = LevelFile::Read(kExample);
    ASSERT_TRUE(levels.has_value());
    // A parser that follows the locale would stop at the point and read 2.5 as 2.
    EXPECT_EQ((*levels)[0].listWave[0].listObj[0].timeAppear, 2.5f);
    EXPECT_EQ(LevelFile::GetJson(*levels), kExample);
}

TEST_F(LevelFileTest, ReadingKeepsOrderAndFillsAbsentKeysWithZero) {
    // The first entry has its keys in another order, the second has only an id, the second wave is
    // an empty object, and each level lacks one of its two keys. An empty wave is kept as a wave,
    // so later waves do not move up.
    const auto levels = LevelFile::Read(
        R"([{"listWave":[{"listObj":[{"id":9,"type":1},{"id":2},{"id":5,"isEnemy":true}]},{}]},)"
        R"({"enemyHP":-3}])");
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[0].enemyHP, 0);
    ASSERT_EQ((*levels)[0].listWave.size(), 2u);
    const auto& entries = (*levels)[0].listWave[0].listObj;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, 9);
    EXPECT_EQ(entries[1].id, 2);
    EXPECT_EQ(entries[1].type, 0);
    EXPECT_EQ(entries[2].id, 5);
    EXPECT_TRUE((*levels)[0].listWave[1].listObj.empty());
    EXPECT_EQ((*levels)[1].enemyHP, -3);
    EXPECT_TRUE((*levels)[1].listWave.empty());
    // A key that was absent is written out on saving, here as an explicit 0. The first 34
    // characters are enough to show it.
    EXPECT_EQ(LevelFile::GetJson(*levels).substr(0, 34), R"([{"enemyHP":0,"listWave":[{"listOb)");
}

TEST_F(LevelFileTest, UnreadableTextsGiveNothingAndOneLevelError) {
    // In order: no text, an object in place of the array, an element that is no object, a string
    // in place of a number, and an array that is never closed.
    for (const char* text : {"", "{}", "[1]", "[{\"enemyHP\":\"many\"}]", "[{\"enemyHP\":1}"}) {
        SCOPED_TRACE(text);
        // Cleared for each text, so that the count of one below applies to this read alone.
        logs.clear();
        EXPECT_FALSE(LevelFile::Read(text).has_value());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].message, "Level");
        EXPECT_EQ(logs[0].type, LogType::Error);
        EXPECT_FALSE(logs[0].detail.empty());
    }
    // An empty array is a valid file with no levels. Callers have to tell this empty list apart
    // from the missing value that a failed read returns.
    const auto empty = LevelFile::Read("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(LevelFileTest, CloneIsEqualAndIndependent) {
    const Object source{1, 7, 2.25f, 0.5f, -120.75f, 35.125f, true};
    // The copy is changed after the comparison, and the source must keep its values, which shows
    // that the two share no state.
    Object copy = source.Clone();
    EXPECT_EQ(copy, source);
    copy.x = 5;
    copy.isEnemy = false;
    EXPECT_EQ(source.x, -120.75f);
    EXPECT_TRUE(source.isEnemy);
}

// Saving into a folder of the case's own.
class LevelSaveTest : public KolvarTest::EngineFixture {
  protected:
    // Only the folder is created, not levels.json, so each test starts without a file.
    LevelSaveTest() {
        dir = KolvarTest::CaseFolder("kolvar-levels-");
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "levels.json").string();
    }
    ~LevelSaveTest() override {
        // Clears a write failure that a test armed and may not have used up. It is set through a
        // static call and not in the fixture, so it could otherwise hit a later test.
        Platform::Files::FailNextWriteAfter(std::nullopt);
        fs::remove_all(dir);
    }
    // Counts everything in the folder. A result of 1 after a save shows that no temporary file was
    // left beside the level file, and 0 shows that a failed save created nothing.
    size_t FilesInDir() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
    }
    fs::path dir;
    std::string path;
};

TEST_F(LevelSaveTest, SavingReplacesTheWholeFileAndLogsIt) {
    std::vector<Level> levels(3);
    levels[1].listWave[0].listObj = {Entry(1), Entry(2, -800), Entry(3, 750)};
    LevelFile::Save(path, levels);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, path + " was created");
    EXPECT_EQ(logs[0].type, LogType::Info);

    // Shorter than the first save on purpose: overwriting in place without truncating would leave
    // the tail of the old text behind.
    const std::vector<Level> shorter(1);
    LevelFile::Save(path, shorter);
    EXPECT_EQ(Platform::Files::ReadAll(path), R"([{"enemyHP":10000,"listWave":[{"listObj":[]}]}])");
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[1].message, path + " was created");
    EXPECT_EQ(FilesInDir(), 1u);

    // Saved entries read back in their order.
    LevelFile::Save(path, levels);
    // Load returns an optional, which equals the vector only if it holds a value, so a failed read
    // fails here too.
    EXPECT_EQ(LevelFile::Load(path), levels);
}

TEST_F(LevelSaveTest, AFailedSaveLeavesTheOldFileAndReportsIt) {
    LevelFile::Save(path, std::vector<Level>(2));
    const std::string before = Platform::Files::ReadAll(path);
    // Drops the line logged by the first, successful save, so the final check sees only what the
    // failed saves log.
    logs.clear();

    std::vector<Level> longer(5);
    longer[0].listWave[0].listObj = {Entry(1), Entry(2)};
    // Arms a failure for the next write. The old text must survive it and no partial file may
    // remain in the folder.
    Platform::Files::FailNextWriteAfter(10);
    EXPECT_THROW(LevelFile::Save(path, longer), Platform::IoError);
    EXPECT_EQ(Platform::Files::ReadAll(path), before);
    EXPECT_EQ(FilesInDir(), 1u);

    // A value the file cannot hold stops the save before the file is touched.
    longer[0].listWave[0].listObj[1].timeIdle = std::numeric_limits<float>::infinity();
    // The message is checked as well as the type, hence the catch; FAIL() covers the case where
    // nothing is thrown. Index 1 in listObj is reported as entry 2, since places in messages count
    // from 1.
    try {
        LevelFile::Save(path, longer);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "level 1, wave 1, entry 2: timeIdle is Infinity, which a level file cannot hold");
    }
    EXPECT_EQ(Platform::Files::ReadAll(path), before);
    EXPECT_TRUE(logs.empty()) << "no \"was created\" line for a failed save";
}

TEST_F(LevelSaveTest, EmptyOrUnwritablePathsFailWithAnIoError) {
    const std::vector<Level> levels(1);
    // Three targets that cannot be written: an empty path, a file in a folder that does not exist
    // and is not created, and a folder.
    EXPECT_THROW(LevelFile::Save("", levels), Platform::IoError);
    EXPECT_THROW(LevelFile::Save((dir / "missing" / "levels.json").string(), levels),
                 Platform::IoError);
    EXPECT_THROW(LevelFile::Save(dir.string(), levels), Platform::IoError);
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(FilesInDir(), 0u);
    // Nothing was ever saved at this path. A missing file throws, whereas Read answers unreadable
    // text with an empty optional and a log line.
    EXPECT_THROW(LevelFile::Load(path), Platform::IoError);
}

}  // namespace
