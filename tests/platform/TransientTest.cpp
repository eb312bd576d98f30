// Transient members: the compiler's copy of a component takes its settings, and its run-time
// state starts again (numbers and pointers at their declared value, class types empty).

#include "platform/engine/Transient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Platform::Transient;

// A component-like record: settings copied, run-time state transient.
struct Pooled {
    int setting = 0;
    std::vector<int> settingList;
    Transient<int> voice = -1;
    Transient<const int*> found = nullptr;
    Transient<std::shared_ptr<int>> made;
    Transient<std::optional<int>> pending;
    Transient<std::function<int()>> action;
};

TEST(Transient, ACopyKeepsTheSettingsAndStartsItsRunTimeStateAgain) {
    const int target = 7;
    Pooled original;
    original.setting = 3;
    original.settingList = {1, 2};
    original.voice = 12;
    original.found = &target;
    original.made = std::make_shared<int>(5);
    original.pending = 4;
    original.action = [] { return 9; };

    const Pooled copy = original;
    EXPECT_EQ(copy.setting, 3);
    EXPECT_EQ(copy.settingList, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.voice, -1) << "the declared value, not the original's";
    EXPECT_EQ(copy.found, nullptr);
    EXPECT_FALSE(copy.made);
    EXPECT_FALSE(copy.pending);
    EXPECT_FALSE(copy.action);

    // The original still reads and acts like the values it holds.
    EXPECT_EQ(original.voice, 12);
    EXPECT_EQ(*original.found, 7);
    EXPECT_EQ(*original.made, 5);
    EXPECT_EQ(*original.pending, 4);
    EXPECT_EQ(original.action(), 9);
    const std::function<int()> held = original.action.value();
    EXPECT_EQ(held(), 9);

    Pooled assigned;
    assigned.voice = 30;
    assigned = original;
    EXPECT_EQ(assigned.voice, -1);
    EXPECT_EQ(assigned.setting, 3);
}

}  // namespace
