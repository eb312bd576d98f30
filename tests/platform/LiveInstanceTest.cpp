// The live-component slot the managers share: claimed on create, given back on destroy only by
// its holder, and a clear error naming the operation when nothing is live.

#include "platform/engine/LiveInstance.h"

#include <gtest/gtest.h>

namespace {

struct Keeper : Platform::LiveInstance<Keeper, "Keeper"> {
    void Create() { Claim(); }
    bool Destroy() { return Release(); }
};

TEST(LiveInstance, TheLatestClaimHoldsTheSlotAndOnlyItsHolderEmptiesIt) {
    Keeper first, second;
    first.Create();
    EXPECT_EQ(Keeper::Instance, &first);
    second.Create();  // a copy made later takes over
    EXPECT_FALSE(first.Destroy()) << "the first no longer holds the slot";
    EXPECT_EQ(&Keeper::Live("Show"), &second);
    EXPECT_TRUE(second.Destroy());
    EXPECT_EQ(Keeper::Instance, nullptr);
}

TEST(LiveInstance, WithNothingLiveTheErrorNamesTheClassAndTheOperation) {
    Keeper::Instance = nullptr;
    try {
        Keeper::Live("Show");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Keeper::Show: there is no Keeper on this screen");
    }
    EXPECT_THROW(Keeper::Live(), std::runtime_error);
}

}  // namespace
