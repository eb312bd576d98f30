// GlobalData's calls have no effect: a reward is always there and never given.

#include <gtest/gtest.h>

#include "services/lifecycle/GlobalData.h"

using namespace Kolvar;

TEST(GlobalDataTest, RewardIsAlwaysThereAndItsActionNeverRuns) {
    EXPECT_EQ(&GlobalData::Instance(), &GlobalData::Instance());
    EXPECT_TRUE(GlobalData::HasReward());
    bool ran = false;
    GlobalData::ShowReward("chest", [&] { ran = true; });
    GlobalData::LogEvent("level", 3.5f);
    GlobalData::LogEvent("level", "three");
    EXPECT_FALSE(ran);
}
