// Values with keyed, timed bonuses and factors.

#include "util/MODableValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

using Kolvar::MODableValue;

namespace {

// Exercises a value that starts at 1 and is changed by modifiers, each stored under a key with its
// own duration. Positive amounts are added to the 1, and the sum is then multiplied by the size of
// each negative amount. RunTimer advances the modifiers by one frame, removes those past their
// duration and returns whether it removed one. The list keeps its order of insertion, which the
// tests read through the keys.
class Modifiers : public KolvarTest::EngineFixture {
  protected:
    // Frames of one scaled second.
    Modifiers() {
        backend.SetDt(1.0f);
        Step();
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& m : value.ListAffected())
            keys.push_back(m.key);
        return keys;
    }
    MODableValue value;
};

TEST_F(Modifiers, ANewValueIsOne) {
    EXPECT_EQ(value.GetValue(), 1);
    // The result tells that a modifier expired, so with none present it is false.
    EXPECT_FALSE(value.RunTimer());
}

TEST_F(Modifiers, BonusesAddAndFactorsMultiply) {
    struct Mod {
        const char* key;
        float v;
    };
    struct Case {
        std::vector<Mod> mods;
        float expected;
    };
    // The order of the keys does not matter: in the fifth row the bonus comes last, yet the result
    // is (1 + 1) x 0.5 x 0.5 = 0.5. A factor may also raise the value, as -2 doubles it.
    const Case cases[] = {
        {{{"A", 0.5f}}, 1.5f},
        {{{"A", -0.5f}}, 0.5f},
        {{{"A", -2}}, 2},
        {{{"A", 0.2f}, {"B", 0.3f}, {"C", -0.5f}}, 0.75f},
        {{{"A", -0.5f}, {"B", -0.5f}, {"C", 1}}, 0.5f},
        {{{"A", 0.25f}, {"Z", 0}}, 0},  // a new key given 0 multiplies by 0
    };
    for (const Case& c : cases) {
        MODableValue v;
        for (const Mod& m : c.mods)
            v.SetValue(m.key, m.v, -1);
        EXPECT_FLOAT_EQ(v.GetValue(), c.expected);
    }
}

TEST_F(Modifiers, PermanentModifiersStay) {
    // A duration of -1 means no expiry, so a hundred frames change nothing.
    value.SetValue("A", 0.5f, -1);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(value.RunTimer());
    EXPECT_EQ(value.GetValue(), 1.5f);
}

TEST_F(Modifiers, TimedModifiersExpireAfterTheirDuration) {
    value.SetValue("A", -0.5f, 2);
    EXPECT_EQ(value.GetValue(), 0.5f);
    EXPECT_FALSE(value.RunTimer());  // timer 1
    EXPECT_FALSE(value.RunTimer());  // timer 2: not beyond 2 yet
    // Removal needs a timer greater than the duration, so a duration of 2 lasts two full frames
    // and ends on the third.
    EXPECT_TRUE(value.RunTimer());
    EXPECT_EQ(value.GetValue(), 1);
    value.SetValue("B", 0.5f, 0);
    EXPECT_TRUE(value.RunTimer()) << "a duration of 0 ends with the first frame";
}

TEST_F(Modifiers, TimeStandsStillWhileTheGameIsHeld) {
    value.SetValue("A", 0.5f, 0);
    Kolvar::ManagerGame::TIME_SCALE = 0;
    // A held frame adds 0 to the timer, and 0 is not beyond a duration of 0, so even this modifier
    // survives it.
    EXPECT_FALSE(value.RunTimer());
    Kolvar::ManagerGame::TIME_SCALE = 1;
    EXPECT_TRUE(value.RunTimer());
}

TEST_F(Modifiers, ExpiredOnesLeaveTogetherAndTheOthersKeepTheirOrder) {
    value.SetValue("short1", 0.1f, 1);
    value.SetValue("long", 0.1f, 10);
    value.SetValue("short2", 0.1f, 1);
    value.SetValue("forever", 0.1f, -1);
    // This brings both short ones to 1, which is not yet beyond their duration. The next call
    // removes them together and returns true once for both.
    value.RunTimer();
    EXPECT_TRUE(value.RunTimer());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"long", "forever"}));
}

TEST_F(Modifiers, KeysAreRenewedInPlaceOrRemoved) {
    value.SetValue("A", 0.1f, 2);
    value.SetValue("B", 0.1f, -1);
    value.RunTimer();
    value.RunTimer();
    // The timer stood at 2, so the next frame would have removed it. Renewing sets the timer back,
    // which is why two more frames pass without an expiry.
    value.SetValue("A", 0.3f, 2);  // renewed: the full duration again, same place
    EXPECT_EQ(Keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(value.RunTimer());
    EXPECT_FALSE(value.RunTimer());
    // The new amount replaces the old one: 1 + 0.3 + 0.1 gives 1.4, not 1.5.
    EXPECT_FLOAT_EQ(value.GetValue(), 1.4f);
    // A 0 has two meanings: for a key in the list it removes the modifier, while for a new key it
    // adds a factor of 0.
    value.SetValue("A", 0, 5);  // an existing key given 0 goes
    EXPECT_EQ(Keys(), (std::vector<std::string>{"B"}));
    value.SetValue("A", 0.2f, -1);  // and comes back at the end
    value.SetValue("a", 0.2f, -1);  // keys are case-sensitive
    EXPECT_EQ(Keys(), (std::vector<std::string>{"B", "A", "a"}));
}

}  // namespace
