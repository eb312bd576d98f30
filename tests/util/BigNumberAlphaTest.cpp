// Big numbers: construction, normal form, units and comparison.

#include "util/BigNumberAlpha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "util/BigNumberAlphaExtension.h"
#include "util/LogCapture.h"

using Kolvar::BigNumberAlpha;

namespace {

using BigNumberConstruction = KolvarTest::LogCapture;

struct Built {
    const char* name;
    std::function<BigNumberAlpha()> make;
    float readableValue;
    int pow;
    // Counts the digits before the point in readableValue alone, without pow. Values below one
    // count downwards: 0.5 has length 0 and 0.05 has -1, while zero counts as one digit.
    int valueLength;
};

// A number stands for readableValue times 10^pow, and normal form keeps at most twelve digits in
// the mantissa. The int64_t 5,000,000,000,000 has thirteen, so one moves into pow. 1.5 with power
// 15 goes the other way: eleven digits are taken from the power, which leaves 15 - 11 = 4. The
// last row keeps thirteen digits because its power cannot rise any further.
TEST_F(BigNumberConstruction, EveryConstructorGivesItsNormalForm) {
    // Mantissas are expected to the bit, so the rows also fix the route by which a number is
    // scaled. 1.5e15 ends as 150,000,009,216 from a float with a power and as 149,999,992,832 from
    // a double, one float step of 16,384 apart. Reordering the multiplications can break a row
    // without changing the scale.
    const Built cases[] = {
        {"default", [] { return BigNumberAlpha(); }, 0, 0, 1},
        {"int", [] { return BigNumberAlpha(1234); }, 1234, 0, 4},
        {"long beyond 10^12", [] { return BigNumberAlpha(int64_t{5000000000000}); }, 500000000000.f,
         1, 12},
        {"float", [] { return BigNumberAlpha(0.5f); }, 0.5f, 0, 0},
        {"float 0.05", [] { return BigNumberAlpha(0.05f); }, 0.05f, 0, -1},
        // Eleven single-precision multiplications by 10 bring 1.5 to twelve digits.
        {"1.5 power 15", [] { return BigNumberAlpha(1.5f, 15); }, 150000009216.f, 4, 12},
        // 10^11 is 99,999,997,952 in single precision: eleven digits, not twelve.
        {"1 power 15", [] { return BigNumberAlpha(1.0f, 15); }, 99999997952.f, 4, 11},
        {"negative power", [] { return BigNumberAlpha(15.0f, -1); }, 1.5f, 0, 1},
        {"zero keeps no power", [] { return BigNumberAlpha(0.0f, 40); }, 0, 0, 1},
        {"text 1.5E3", [] { return BigNumberAlpha("1.5E3"); }, 1500, 0, 4},
        {"text 1.5E-3", [] { return BigNumberAlpha("1.5E-3"); }, 1.5f * 0.001f, 0, -2},
        {"text with a bad power", [] { return BigNumberAlpha("7Ex"); }, 7, 0, 1},
        {"text with lower-case e", [] { return BigNumberAlpha("2e3"); }, 2000, 0, 4},
        {"sixteen digits", [] { return BigNumberAlpha("1234567890123456"); }, 123456790528.f, 4,
         12},
        {"long integer part ignores the fraction",
         [] { return BigNumberAlpha("1234567890123456.99"); }, 123456790528.f, 4, 12},
        {"empty text", [] { return BigNumberAlpha(""); }, 0, 0, 1},
        {"null text", [] { return BigNumberAlpha(static_cast<const char*>(nullptr)); }, 0, 0, 1},
        {"unit aa is upper-cased", [] { return BigNumberAlpha(2.0f, "aa"); }, 199999995904.f, 4,
         12},
        {"unknown unit", [] { return BigNumberAlpha(1.0f, "x"); }, 1, 0, 1},
        {"999,999,999,999 is the largest mantissa", [] { return BigNumberAlpha(999999999999.0); },
         BigNumberAlpha::MAX_READ_VALUE, 0, 12},
        {"double of 16 digits", [] { return BigNumberAlpha(1.5e15); }, 149999992832.f, 4, 12},
        // Beyond 10^50 the single-precision factor would overflow; the double one is used.
        {"double 10^50", [] { return BigNumberAlpha(1e50); }, 99999997952.f, 39, 11},
        {"double 10^300", [] { return BigNumberAlpha(1e300); }, 99999997952.f, 289, 11},
        {"extension", [] { return Kolvar::BigNumberAlphaExtension::ToBigNumber(2.5f); }, 2.5f, 0,
         1},
        {"power stops at its limit", [] { return BigNumberAlpha(5e13f, INT32_MAX - 1); },
         5e13f / 10, INT32_MAX, 13},
    };
    for (const Built& c : cases) {
        const BigNumberAlpha n = c.make();
        EXPECT_EQ(n.readableValue, c.readableValue) << c.name;
        EXPECT_EQ(n.pow, c.pow) << c.name;
        EXPECT_EQ(n.valueLength, c.valueLength) << c.name;
    }
    EXPECT_TRUE(errors.empty());
    // Floats just below 10^12 are 65,536 apart; this is the closest one to 10^12, and
    // 999,999,999,999 becomes the same float.
    EXPECT_EQ(BigNumberAlpha::MAX_READ_VALUE, 999999995904.f);
    EXPECT_EQ(BigNumberAlpha(1.5f, 15).Length(), 16);
    const BigNumberAlpha huge(3e38f);
    EXPECT_EQ(huge.pow, 27);
    EXPECT_GE(huge.readableValue, BigNumberAlpha::MAX_READ_VALUE / 10);
    EXPECT_LE(huge.readableValue, BigNumberAlpha::MAX_READ_VALUE);
}

TEST_F(BigNumberConstruction, StaticValuesAreFreshNumbers) {
    BigNumberAlpha first = BigNumberAlpha::Zero();
    first.Add(5);
    EXPECT_EQ(BigNumberAlpha::Zero().readableValue, 0);
    EXPECT_EQ(BigNumberAlpha::One().readableValue, 1);
    EXPECT_EQ(BigNumberAlpha::Two().readableValue, 2);
    EXPECT_EQ(BigNumberAlpha::Ten().readableValue, 10);
    EXPECT_EQ(BigNumberAlpha::OneHundred().readableValue, 100);
    EXPECT_EQ(BigNumberAlpha::Create(int64_t{7}).readableValue, 7);
    EXPECT_EQ(BigNumberAlpha::Create("12").readableValue, 12);
}

TEST_F(BigNumberConstruction, UnitPowers) {
    // K to T are worth 3 to 12. Longer units start at 15 for AA, gain 3 for a step of the first
    // letter and 78 for one more letter: ZZ is 15 + 25 * 3 = 90, AAA is 15 + 78 = 93. Case matters
    // here, since k gives 0; the constructor that takes a unit upper-cases it first.
    const std::pair<const char*, int> cases[] = {
        {"", 0},     {"K", 3},     {"M", 6},      {"B", 9},   {"T", 12},
        {"k", 0},    {"x", 0},     {"AA", 15},    {"BB", 18}, {"ZZ", 90},
        {"AAA", 93}, {"ZZZ", 168}, {"AAAA", 171}, {"AB", 15},  // only the first letter and the
                                                               // length count
    };
    for (const auto& [unit, pow] : cases)
        EXPECT_EQ(BigNumberAlpha::GetPowFromUnit(unit), pow) << unit;
}

TEST_F(BigNumberConstruction, TextThatIsNoNumber) {
    // Integer digits beyond twelve that do not read: reported, and zero.
    const BigNumberAlpha bad("12345678901x345");
    EXPECT_EQ(bad.readableValue, 0);
    EXPECT_EQ(bad.pow, 0);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Could not convert value 12345678901x345"});
    // A short text that is no number fails to the caller.
    EXPECT_THROW(BigNumberAlpha("abc"), std::invalid_argument);
    // The whole text has to read as a number; a plain std::stof would stop at the second point and
    // accept 1.2.
    EXPECT_THROW(BigNumberAlpha("1.2.3"), std::invalid_argument);
    EXPECT_THROW(BigNumberAlpha("1e40"), std::out_of_range);
}

TEST_F(BigNumberConstruction, NumbersThatAreNotFiniteBecomeZeroAndAreReported) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity divided by 10 is still infinity, so such a value has to be caught before any
    // scaling that repeats until the mantissa is small enough. The last entry shows that a given
    // power is dropped too.
    const BigNumberAlpha made[] = {BigNumberAlpha(nan), BigNumberAlpha(inf), BigNumberAlpha(-inf),
                                   BigNumberAlpha(std::numeric_limits<double>::infinity()),
                                   BigNumberAlpha(inf, 3)};
    for (const BigNumberAlpha& n : made) {
        EXPECT_EQ(n.readableValue, 0);
        EXPECT_EQ(n.pow, 0);
        EXPECT_EQ(n.valueLength, 1);
    }
    const std::vector<std::string> got = TakeErrors();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "Value is not a finite number, it becomes 0: NaN");
    EXPECT_EQ(got[1], "Value is not a finite number, it becomes 0: Infinity");
    // A set field is caught by the next normalisation.
    BigNumberAlpha n(3);
    n.readableValue = inf;
    n.ConvertMaximum();
    EXPECT_EQ(n.readableValue, 0);
    n.readableValue = inf;
    // The number is its own argument here, so the second normaliser must cope with both names
    // meaning one object.
    n.ConvertMaximum(n);
    EXPECT_EQ(n.readableValue, 0);
    EXPECT_EQ(BigNumberAlpha::GetLength(std::nan("")), 1);
}

TEST_F(BigNumberConstruction, Lengths) {
    // The lengths follow floor(log10(|value|)) + 1: 0.05 gives -2 + 1 = -1 and -123 gives 2 + 1 =
    // 3. Zero has no logarithm and is a case of its own.
    const std::pair<double, int> cases[] = {{0, 1},  {0.5, 0},  {0.05, -1}, {1, 1},      {9.99, 1},
                                            {10, 2}, {-123, 3}, {1000, 4},  {1e300, 301}};
    for (const auto& [value, length] : cases)
        EXPECT_EQ(BigNumberAlpha::GetLength(value), length) << value;
}

TEST_F(BigNumberConstruction, TheSecondNormaliserFillsTwelveDigits) {
    BigNumberAlpha n;
    n.readableValue = 5;
    n.pow = 20;
    n.valueLength = 7;
    // The argument is changed, not the object the call is made on. Eleven digits move from the
    // power into the mantissa, so pow 20 becomes 9. valueLength is not recounted, so code that
    // needs it must call UpdateValueLength afterwards.
    BigNumberAlpha().ConvertMaximum(n);
    EXPECT_EQ(n.readableValue, 500000000000.f);
    EXPECT_EQ(n.pow, 9);
    EXPECT_EQ(n.valueLength, 7) << "left as it was";
    n.readableValue = 5e13f;
    n.pow = 0;
    BigNumberAlpha().ConvertMaximum(n);
    EXPECT_EQ(n.pow, 2);
}

struct Compared {
    BigNumberAlpha left, right;
    int expected;
};

TEST_F(BigNumberConstruction, Comparison) {
    // Powers have to be compared before mantissas: 1.5e15 is stored as about 1.5 * 10^11 with pow
    // 4 and 9e11 as itself with pow 0, so the mantissas alone would give the opposite order.
    const Compared cases[] = {
        {BigNumberAlpha(5), BigNumberAlpha(3), 1},
        {BigNumberAlpha(3), BigNumberAlpha(5), -1},
        {BigNumberAlpha(4), BigNumberAlpha(4), 0},
        {BigNumberAlpha(1.5e15), BigNumberAlpha(9e11f), 1},
        // The power decides before the sign.
        {BigNumberAlpha(-2e12), BigNumberAlpha(5), 1},
        {BigNumberAlpha(5), BigNumberAlpha(-2e12), -1},
    };
    for (const Compared& c : cases) {
        EXPECT_EQ(c.left.CompareTo(c.right), c.expected) << c.left.ToString();
        EXPECT_EQ(c.left.GreaterThan(c.right), c.expected == 1) << c.left.ToString();
    }
    const std::tuple<float, float, int> withFloats[] = {
        {0.5f, 0, 0}, {-0.5f, 0, -1}, {1, 0, 1}, {0, 0, 0}, {5, 3, 1}, {3, 5, -1}, {5, 5, 0},
    };
    for (const auto& [value, against, expected] : withFloats)
        EXPECT_EQ(BigNumberAlpha(value).CompareTo(against), expected) << value << " " << against;
    EXPECT_EQ(BigNumberAlpha(1e15).CompareTo(1e14f), 1);
    EXPECT_EQ(BigNumberAlpha(5).CompareTo(1e14f), -1);
    // A mantissa set to NaN by hand still compares, as smaller.
    BigNumberAlpha nan;
    nan.readableValue = std::nanf("");
    // In C++ <, > and == are all false for NaN, so the answer depends on which branch is left
    // over. Zero, another number and a non-zero float must agree on -1.
    EXPECT_EQ(nan.CompareTo(0.0f), -1);
    EXPECT_EQ(nan.CompareTo(BigNumberAlpha()), -1);
    EXPECT_EQ(nan.CompareTo(2.0f), -1);
}

TEST_F(BigNumberConstruction, MaxReturnsOneOfItsArguments) {
    // a and b are equal in value but separate objects, so comparing addresses shows which one came
    // back. Max returns a reference to an argument, so its result must not outlive that argument.
    const BigNumberAlpha a(7), b(7), c(9);
    EXPECT_EQ(&BigNumberAlpha::Max(a, b), &b) << "a tie gives the second";
    EXPECT_EQ(&BigNumberAlpha::Max(c, a), &c);
    EXPECT_EQ(&BigNumberAlpha::Max(a, c), &c);
}

TEST_F(BigNumberConstruction, StateMembers) {
    BigNumberAlpha n(-3);
    EXPECT_FALSE(n.HasValue());
    EXPECT_FALSE(BigNumberAlpha().HasValue());
    EXPECT_TRUE(BigNumberAlpha(0.1f).HasValue());
    n.Clear();
    EXPECT_EQ(n.readableValue, 0);
    EXPECT_EQ(n.valueLength, 1);
    // Writing the field does not recount, so valueLength still holds the 1 from Clear until
    // UpdateValueLength sets it to 5.
    n.readableValue = 12345;
    n.UpdateValueLength();
    EXPECT_EQ(n.valueLength, 5);
    EXPECT_EQ(n.Length(), 5);
}

}  // namespace
