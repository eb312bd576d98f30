// Unit art: every kind of the roster shows its own skeleton and its name from the language
// table, its bar floats clear of its head, and its figure fits the boxes it is shown in.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/Constants.h"
#include "data/UnitData.h"
#include "looks/Theme.h"
#include "looks/UnitArt.h"
#include "support/EngineFixture.h"

using namespace Kolvar;

namespace {

class UnitArtTest : public KolvarTest::EngineFixture {};

TEST_F(UnitArtTest, EveryKindHasItsOwnFigureNameAndBar) {
    const auto book = UnitArtBook::Roster();
    ASSERT_EQ(book->all().size(), UnitData::ListUnitData().size());
    std::set<std::string> skeletons, names;
    for (const UnitArt& art : book->all()) {
        SCOPED_TRACE(art.tableName);
        ASSERT_TRUE(art.skeleton);
        skeletons.insert(art.skeleton->name);
        names.insert(art.DisplayName());
        EXPECT_EQ(art.DisplayName(), art.tableName);  // English: the table's own spelling
        EXPECT_GT(art.bounds.h, 0);
        EXPECT_GT(art.barHeight, art.bounds.y + art.bounds.h);  // clear of its head
    }
    EXPECT_EQ(skeletons.size(), book->all().size());
    EXPECT_EQ(names.size(), book->all().size());
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 0);
    // The ogre towers over the footman, the cores over both.
    EXPECT_GT(book->Find(8)->barHeight, book->Find(1)->barHeight);
    EXPECT_GT(book->Find(Constants::CORE_ALLY)->barHeight, book->Find(8)->barHeight);
}

}  // namespace
