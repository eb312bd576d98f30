// Big numbers: arithmetic, its failures and the operators.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "platform/engine/Random.h"
#include "util/BigNumberAlpha.h"
#include "util/LogCapture.h"

using Kolvar::BigNumberAlpha;

namespace {

using BigNumberArithmetic = KolvarTest::LogCapture;

BigNumberAlpha N(double v) {
    return BigNumberAlpha(v);
}

struct Computed {
    const char* name;
    std::function<BigNumberAlpha()> compute;
    float readableValue;  // exact unless `near`
    int pow;
    bool near = false;  // within four float steps
};

TEST_F(BigNumberArithmetic, Results) {
    // Stored as 149,999,992,832 with pow 4. The float step at that size is 16,384, so adding 1,
    // which is 0.0001 at this scale, leaves the mantissa as it was.
    const BigNumberAlpha big(1.5e15);
    // A product adds the powers and is then normalised: big squared is about 2.25 * 10^22 with pow
    // 8, eleven digits too many, so 2.25 * 10^11 with pow 19. A sum can carry as well: 9e11 + 9e11
    // has thirteen digits and ends with pow 1. The remainder comes from the quotient's fraction: 7
    // / 3 is 2.33333325 as a float, and 0.33333325 * 3 gives 0.99999976 instead of 1.
    const Computed cases[] = {
        // Adding and subtracting.
        {"0 + p takes p", [&] { return N(0) + big; }, big.readableValue, 4},
        {"5 + 3", [] { return N(5) + N(3); }, 8, 0},
        {"1.5e15 + 1 loses the 1", [&] { return big + 1.0f; }, big.readableValue, 4},
        {"1 + 1.5e15 loses the 1", [&] { return 1.0f + big; }, big.readableValue, 4},
        {"9e11 + 9e11 carries into the power", [] { return N(9e11) + N(9e11); }, 180000000000.f, 1,
         true},
        {"1.5e15 + 5e14", [&] { return big + N(5e14); }, 2e11f, 4, true},
        {"5e14 + 1.5e15", [&] { return N(5e14) + big; }, 2e11f, 4, true},
        {"5 - 3", [] { return N(5) - N(3); }, 2, 0},
        {"0 - p", [&] { return N(0) - big; }, -big.readableValue, 4},
        {"3 - 5", [] { return 3.0f - N(5); }, -2, 0},
        {"1.5e15 - 5e14", [&] { return big - N(5e14); }, 1e12f, 3, true},
        {"5e14 - 1.5e15", [&] { return N(5e14) - big; }, -1e12f, 3, true},
        {"x - x", [&] { return big - big; }, 0, 0},
        // Multiplying.
        {"6 x 7", [] { return N(6) * N(7); }, 42, 0},
        {"1.5e15 squared", [&] { return big * big; }, 224999981056.f, 19},
        {"1.5e15 x 2", [&] { return big * 2.0f; }, 3e11f, 4, true},
        {"2 x 1.5e15", [&] { return N(2) * big; }, 3e11f, 4, true},
        {"x 0", [&] { return big * 0.0f; }, 0, 0},
        {"1e6 x 1e7 leaves pow 0", [] { return N(1e6) * N(1e7); }, 1e13f / 10, 1, true},
        // Dividing.
        {"1 / 3", [] { return N(1) / N(3); }, 0.33333334f, 0},
        {"12 / 4", [] { return N(12) / 4.0f; }, 3, 0},
        {"1 / 4 as float", [] { return 1.0f / N(4); }, 0.25f, 0},
        {"1e20 / 1e10", [] { return N(1e20) / N(1e10); }, 1e10f, 0, true},
        {"1.5e15 / 1.5e15", [&] { return big / big; }, 1, 0, true},
        {"0 / 0", [] { return N(0) / N(0); }, 0, 0},
        // Powers and roots.
        {"2 ^ 10", [] { return BigNumberAlpha::Pow(2.0f, 10); }, 1024, 0},
        {"2 ^ 100", [] { return BigNumberAlpha::Pow(2.0f, 100); }, 126765047808.f, 19},
        {"-2 ^ 3", [] { return BigNumberAlpha::Pow(-2.0f, 3); }, -8, 0},
        {"-2 ^ 2", [] { return BigNumberAlpha::Pow(-2.0f, 2); }, 4, 0},
        {"4 ^ -1", [] { return BigNumberAlpha::Pow(4.0f, -1); }, 0.25f, 0},
        {"0.5 ^ 1.5", [] { return BigNumberAlpha::Pow(0.5f, 1.5f); }, 0.35355339f, 0, true},
        {"x ^ 0", [&] { return BigNumberAlpha::Pow(big, 0); }, 1, 0},
        {"1e15 ^ 2", [] { return BigNumberAlpha::Pow(N(1e15), 2); }, 1e11f, 19, true},
        {"10 ^ 10 by AA", [] { return BigNumberAlpha::AA(1); }, 1e10f, 0, true},
        {"AA(3)", [] { return BigNumberAlpha::AA(3); }, 30000003072.f, 0},
        {"sqrt 16", [] { return BigNumberAlpha::Sqrt(N(16)); }, 4, 0},
        {"sqrt 10^12", [] { return BigNumberAlpha::Sqrt(N(1e12)); }, 1e6f, 0},
        {"sqrt 10^13", [] { return BigNumberAlpha::Sqrt(N(1e13)); }, 3162277.75f, 0, true},
        // Remainders.
        {"3 % 7", [] { return N(3) % N(7); }, 3, 0},
        {"10 % 4", [] { return N(10) % N(4); }, 2, 0},
        {"7 % 3", [] { return N(7) % 3.0f; }, 0.99999976f, 0},
        {"10^20 % 7 has a whole quotient", [] { return N(1e20) % N(7); }, 0, 0},
        // Logarithms.
        {"lg 1000", [] { return BigNumberAlpha::Lg(N(1000), 10); }, 3, 0},
        {"lg 1.5e15", [&] { return BigNumberAlpha::Lg(big, 10); }, 15.176091f, 0, true},
        {"log2 1024", [] { return BigNumberAlpha::Lg(N(1024), 2); }, 10, 0},
        // Beyond 10^38 the power's logarithm is taken without a float of 10^pow.
        {"lg 1e50", [] { return BigNumberAlpha::Lg(N(1e50), 10); }, 50, 0, true},
    };
    for (const Computed& c : cases) {
        const BigNumberAlpha n = c.compute();
        // The tolerance is relative: for 2e11 it is 4 * 2e11 / 2^23, about 95,367. The power and
        // the length are compared exactly in near rows too, so a near row still fixes the scale.
        if (c.near)
            EXPECT_NEAR(n.readableValue, c.readableValue,
                        4 * std::fabs(c.readableValue) / (1 << 23))
                << c.name;
        else
            EXPECT_EQ(n.readableValue, c.readableValue) << c.name;
        EXPECT_EQ(n.pow, c.pow) << c.name;
        // Arithmetic must leave the stored length in step with the mantissa, since Length adds it
        // to pow.
        EXPECT_EQ(n.valueLength, BigNumberAlpha::GetLength(n.readableValue)) << c.name;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BigNumberArithmetic, ShortcutsKeepTheFieldsAsTheyAre) {
    BigNumberAlpha odd;  // not normalised: the shortcuts must not normalise it
    // In normal form 5 with pow 3 would be 5000 with pow 0 and length 4. Length 9 fits neither, so
    // a recount or rescale by one of the three calls below would show.
    odd.readableValue = 5;
    odd.pow = 3;
    odd.valueLength = 9;
    BigNumberAlpha a = odd;
    a.Add(BigNumberAlpha());
    a.Subtract(0.0f);
    a.Pow(1);
    EXPECT_EQ(a.readableValue, 5);
    EXPECT_EQ(a.pow, 3);
    EXPECT_EQ(a.valueLength, 9);
    // Multiplying by zero does write: the fields become those of a default number, so the old
    // power cannot survive beside a zero mantissa.
    a.Multiply(0);
    EXPECT_EQ(a.readableValue, 0);
    EXPECT_EQ(a.pow, 0);
    EXPECT_EQ(a.valueLength, 1);
    BigNumberAlpha chained(2);
    chained.Add(3).Multiply(4).Subtract(2.0f).Divide(2);
    EXPECT_EQ(chained.readableValue, 9);
}

TEST_F(BigNumberArithmetic, FailuresAreReportedAndKeepAFallback) {
    BigNumberAlpha five(5);
    five.Divide(0.0f);
    EXPECT_EQ(five.readableValue, 5);
    // The dividend keeps its 5 after the failure. TakeErrors also empties the list, which is why
    // the next check can expect no errors.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Could not divide to Zero!"});
    BigNumberAlpha zero;
    BigNumberAlpha zeroDivisor;
    zero.Divide(zeroDivisor);
    EXPECT_TRUE(errors.empty()) << "0 / 0 stays 0 without a message";

    // The logarithm of 1 is 0, so dividing by it gives infinity; the message is that value's text
    // and the result falls back to 0.
    const BigNumberAlpha lg = BigNumberAlpha::Lg(N(50), 1);
    EXPECT_EQ(lg.readableValue, 0);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Infinity"});

    // No real value: reported, and zero.
    const BigNumberAlpha noReal[] = {
        BigNumberAlpha::Pow(-8.0f, 0.5f), BigNumberAlpha::Sqrt(N(-4)),
        BigNumberAlpha::Lg(N(-10), 10), BigNumberAlpha::Lg(N(0), 10),
        BigNumberAlpha::Pow(N(2), std::numeric_limits<float>::infinity())};
    for (const BigNumberAlpha& n : noReal) {
        EXPECT_EQ(n.readableValue, 0);
        EXPECT_EQ(n.pow, 0);
    }
    // One message for one failed call. The five have no finite real result: roots of negative
    // numbers, logarithms of a negative number and of zero, and an infinite exponent.
    EXPECT_EQ(TakeErrors().size(), 5u);
}

TEST_F(BigNumberArithmetic, TheDivisorIsRescaledAndComesBack) {
    BigNumberAlpha dividend(9e11f);
    BigNumberAlpha divisor(3e7f);
    dividend.Divide(divisor);
    EXPECT_NEAR(dividend.readableValue, 30000, 0.01);
    EXPECT_EQ(divisor.pow, 0);
    // Divide works on the divisor passed to it. The power must be 0 again afterwards, but scaling
    // there and back may round the mantissa; 4 is two float steps at 3e7.
    EXPECT_NEAR(divisor.readableValue, 3e7f, 4);
    // The operators leave both operands alone.
    const BigNumberAlpha left(9e11f);
    const BigNumberAlpha right(3e7f);
    const BigNumberAlpha q = left / right;
    EXPECT_EQ(left.readableValue, 9e11f);
    EXPECT_EQ(right.readableValue, 3e7f);
    EXPECT_NEAR(q.readableValue, 30000, 0.01);
    const BigNumberAlpha l2(7), r2(3);
    (void)(l2 + r2);
    (void)(l2 - r2);
    (void)(l2 * r2);
    (void)(l2 % r2);
    EXPECT_EQ(l2.readableValue, 7);
    EXPECT_EQ(r2.readableValue, 3);
}

TEST_F(BigNumberArithmetic, PowersSaturateInsteadOfWrapping) {
    // Normalising takes eleven digits from this power, leaving INT_MAX - 31. Squaring would add
    // that to itself, far beyond int, and signed overflow is undefined in C++, so the power must
    // stop at INT_MAX.
    const BigNumberAlpha huge(5.0f, INT_MAX - 20);
    EXPECT_EQ((huge * huge).pow, INT_MAX);
    EXPECT_GT(BigNumberAlpha::Pow(huge, 3).pow, INT_MAX - 20);
    EXPECT_EQ(BigNumberAlpha::Pow(huge, -3).readableValue, 0) << "one over a saturated power";
    // The power would be about -INT_MAX, and a normal number has no negative power. The value has
    // to go into the mantissa, which underflows to 0, and zero carries no power.
    const BigNumberAlpha q = N(1) / huge;
    EXPECT_EQ(q.readableValue, 0);
    EXPECT_EQ(q.pow, 0);
}

TEST_F(BigNumberArithmetic, RandomDrawsBetweenZeroAndTheGreater) {
    // A fixed seed keeps the draws the same from run to run, so the checks that depend on chance
    // cannot fail now and then.
    Platform::Random::InitState(11);
    const BigNumberAlpha p(40), q(40);
    for (int i = 0; i < 200; ++i) {
        const BigNumberAlpha r = BigNumberAlpha::Random(p, q);
        ASSERT_GE(r.readableValue, 0);
        ASSERT_LE(r.readableValue, 40);
    }
    // Either order; the draw reaches below the smaller number.
    bool belowSmaller = false;
    // The greater number comes first here and second in the last loop. An even spread over 0 to 40
    // puts a quarter of the draws below 10, so 200 draws are ample to meet one.
    for (int i = 0; i < 200; ++i) {
        const BigNumberAlpha r = BigNumberAlpha::Random(N(40), N(10));
        ASSERT_LE(r.CompareTo(N(40)), 0);
        ASSERT_GE(r.readableValue, 0);
        belowSmaller |= r.readableValue < 10;
    }
    EXPECT_TRUE(belowSmaller);
    // A ratio of 10^12 and more keeps its power: draws spread up to the greater number.
    bool beyondTwelveDigits = false;
    for (int i = 0; i < 50; ++i) {
        const BigNumberAlpha r = BigNumberAlpha::Random(N(1), N(1e15));
        ASSERT_LE(r.CompareTo(N(1e15)), 0);
        // A power above 0 marks a draw beyond twelve digits; nearly the whole range up to 10^15
        // lies there.
        beyondTwelveDigits |= r.pow > 0;
    }
    EXPECT_TRUE(beyondTwelveDigits);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
