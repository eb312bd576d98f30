// Inputs the fuzz targets found in the list readers (the level file, the tables), kept so each
// fault stays fixed.

#include <gtest/gtest.h>

#include <string>

#include "data/AttackData.h"
#include "data/JsonHelper.h"
#include "data/LevelFile.h"
#include "support/EngineFixture.h"

using Kolvar::AttackData;
using Kolvar::JsonHelper;
using Platform::LogType;
using WorldEditor::LevelFile;

namespace {

using DataFuzzRegression = KolvarTest::EngineFixture;

// Texts that are not one JSON array but used to read as one: they close the wrapper the reader
// puts around the text and go on, and a NUL character ended the parse early.
const std::string kReachesPastItsArray[] = {
    // Found by fuzz_level: "]}" closes the wrapper, the NUL hid the rest.
    std::string("[{\"enemy:y\":-20,\"isEnemy\":false}]}") + std::string(47, '\0') + "]}]",
    // Found by fuzz_table_attack.
    std::string("[]}\0\0\x7f\xfe\xfa\x14\x1a\xfa"
                "bfng Xi\\u1eZ7t \\raRgk}]",
                34),
    // The same faults on their own.
    R"([],"list":[{"enemyHP":5,"listWave":[]}])",
    R"([],"array":[{"id":1}])",
    std::string("[]\0 not JSON", 12),
};

TEST_F(DataFuzzRegression, TextThatGoesOnPastItsArrayReadsAsNothing) {
    for (const std::string& text : kReachesPastItsArray) {
        SCOPED_TRACE(testing::PrintToString(text));
        logs.clear();
        EXPECT_FALSE(LevelFile::Read(text).has_value());
        EXPECT_FALSE(JsonHelper::GetJsonList<AttackData>(text).has_value());
        EXPECT_FALSE(JsonHelper::GetJsonArray<AttackData>(text).has_value());
        ASSERT_EQ(logs.size(), 3u);
        EXPECT_EQ(logs[0].message, "Level");
        EXPECT_EQ(logs[1].message, "AttackData");
        EXPECT_EQ(logs[0].type, LogType::Error);
        EXPECT_TRUE(logs[0].detail.starts_with("parse error at line 1")) << logs[0].detail;
    }
}

TEST_F(DataFuzzRegression, ANulCharacterIsASyntaxErrorWhereItStands) {
    EXPECT_FALSE(LevelFile::Read(std::string("[\n  []]\0", 8)).has_value());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].detail,
              "parse error at line 2, column 6: syntax error - a NUL character, which JSON text "
              "cannot hold");
}

}  // namespace
