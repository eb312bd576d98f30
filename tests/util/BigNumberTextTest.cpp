// Big numbers: the text forms, reading unit text back, and conversion to machine numbers.

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "util/BigNumberAlpha.h"
#include "util/LogCapture.h"

using Kolvar::BigNumberAlpha;

namespace {

using BigNumberText = KolvarTest::LogCapture;

struct Forms {
    double value;
    const char* digits;        // GetString(true)
    const char* withDecimals;  // GetString(false)
    const char* notation;      // GetNotationString()
    const char* kkk;           // GetKKKString()
};

TEST_F(BigNumberText, TheFourForms) {
    // The notation form has two styles. With pow 0 and more than three digits, three stand before
    // the point: 12345 is 123.45E+2. With a power, one does: 1.5e15 is 1.5E+15. The unit form
    // shows three digits, and its unit follows the length before rounding, so 999999 becomes 1000K
    // and not 1M. In the digit form 2.5 and 3.5 go to the even neighbour, 2 and 4.
    const Forms cases[] = {
        {0, "0", "0", "0", "0"},
        {2.5, "2", "2.5", "2.5", "2"},
        {3.5, "4", "3.5", "3.5", "4"},
        {123.456, "123", "123.46", "123.46", "123"},
        {999, "999", "999", "999", "999"},
        {1000, "1000", "1000", "100E+1", "1K"},
        {1234, "1234", "1234", "123.4E+1", "1.23K"},
        {12345, "12345", "12345", "123.45E+2", "12.3K"},
        {123456, "123456", "123456", "123.46E+3", "123K"},
        {999999, "999999", "999999", "1000E+3", "1000K"},
        {1234567, "1234567", "1234567", "123.46E+4", "1.23M"},
        {12345678, "12345680", "12345680", "123.46E+5", "12.3M"},
        {1.5e15, "1500000000000000", "1500000000000000", "1.5E+15", "1.5AA"},
        {2.5e17, "250000000000000000", "250000000000000000", "2.5E+17", "250AA"},
        {7e18, "7000000000000000000", "7000000000000000000", "7E+18", "7BB"},
        // Seven significant digits survive.
        {123456789012345.0, "123456800000000", "123456800000000", "1.23E+14", "123T"},
        // A fraction shows without stripping while the float text has no exponent.
        // Whole-number float text rounds half away from zero.
        {1234.5, "1235", "1234.5", "123.45E+1", "1.23K"},
        // Negative values: the truncated leading group, never rounded up.
        {-1234, "-1234", "-1234", "-123.4E+1", "-1K"},
        {-2.5, "-2", "-2.5", "-2.5", "-2"},
        {0.004, "0", "0", "0", "0"},
    };
    for (const Forms& c : cases) {
        const BigNumberAlpha n(c.value);
        EXPECT_EQ(n.GetString(true), c.digits) << c.value;
        EXPECT_EQ(n.ToString(), c.digits) << c.value;
        EXPECT_EQ(n.GetString(false), c.withDecimals) << c.value;
        EXPECT_EQ(n.GetNotationString(), c.notation) << c.value;
        EXPECT_EQ(n.GetKKKString(), c.kkk) << c.value;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BigNumberText, APowerOfTenReachedByScalingHasFifteenDigits) {
    // The stored mantissa is 99,999,997,952 with pow 4, eleven digits and so a length of 15. Unit
    // and exponent follow that length: 999.99998 in T rounds to 1000T, and 9.9999998E+14 rounds to
    // 10E+14. The digit form rounds to seven digits and so shows sixteen places.
    const BigNumberAlpha n(1.0f, 15);
    EXPECT_EQ(n.GetKKKString(), "1000T");
    EXPECT_EQ(n.GetNotationString(), "10E+14");
    EXPECT_EQ(n.GetString(true), "1000000000000000");
}

TEST_F(BigNumberText, Units) {
    const std::pair<double, const char*> byValue[] = {{999, ""},  {1000, "K"}, {1.5e15, "AA"},
                                                      {2e6, "M"}, {5e11, "B"}, {5e13, "T"}};
    for (const auto& [value, unit] : byValue)
        EXPECT_EQ(BigNumberAlpha(value).GetKKKUnit(), unit) << value;
    // A length stands for (length - 1) / 3 * 3 zeros, with whole division: 16 to 18 give 15 and
    // read AA, 19 gives 18 and reads BB. This mirrors GetPowFromUnit, where ZZ is 90 and AAA is
    // 93, hence the changes at lengths 91 and 94.
    const std::pair<int64_t, const char*> byLength[] = {
        {3, ""},    {4, "K"},   {6, "K"},   {7, "M"},   {10, "B"},  {13, "T"},   {15, "T"},
        {16, "AA"}, {18, "AA"}, {19, "BB"}, {91, "ZZ"}, {93, "ZZ"}, {94, "AAA"}, {172, "AAAA"}};
    for (const auto& [length, unit] : byLength)
        EXPECT_EQ(BigNumberAlpha::UnitOfLength(length), unit) << length;
}

TEST_F(BigNumberText, FieldsSetByHand) {
    // A mantissa with a point and a power: its fraction fills the power's digits.
    BigNumberAlpha n;
    // Normal form does not pair such a small mantissa with a power. 12.5 with pow 2 stands for
    // 1250: the fraction fills one of the two places and a zero the other.
    n.readableValue = 12.5f;
    n.pow = 2;
    n.valueLength = 2;
    EXPECT_EQ(n.GetString(true), "1250");
    n.readableValue = 12.345f;
    EXPECT_EQ(n.GetString(true), "1234") << "cut, not rounded";
    n.readableValue = 12.25f;
    EXPECT_EQ(n.GetString(false), "1225");
    // A negative power writes the value it stands for.
    n.readableValue = 15;
    n.pow = -1;
    n.valueLength = 2;
    EXPECT_EQ(n.GetString(false), "1.5");
    EXPECT_TRUE(errors.empty());
    // A mantissa that is not finite writes its symbol and ends.
    struct Odd {
        float value;
        int pow;
        const char* digits;
        const char* kkk;
    };
    // The length is set to 12 below, and the unit follows length plus power whatever the mantissa
    // is: 12 gives B, 14 gives T. The digit form still adds the power's zeros, so infinity with
    // pow 2 ends in 00.
    const Odd odd[] = {{std::numeric_limits<float>::quiet_NaN(), 0, "NaN", "NaNB"},
                       {std::numeric_limits<float>::infinity(), 0, "Infinity", "InfinityB"},
                       {std::numeric_limits<float>::infinity(), 2, "Infinity00", "InfinityT"}};
    for (const Odd& o : odd) {
        n.readableValue = o.value;
        n.pow = o.pow;
        n.valueLength = 12;
        EXPECT_EQ(n.GetString(true), o.digits);
        EXPECT_EQ(n.GetKKKString(), o.kkk);
        EXPECT_FALSE(n.GetNotationString().empty());
    }
}

TEST_F(BigNumberText, ReadingUnitText) {
    struct Read {
        const char* text;
        double expected;
    };
    // The fraction uses up the zeros of the unit: 1.5K fills one of three places, and 1.2345K has
    // one digit too many, which stays behind the point as 1234.5.
    const Read cases[] = {
        {"1.5K", 1500},
        {"2M", 2000000},
        {"3.25B", 3.25e9},
        {"12.5aa", 1.25e16},
        {"42", 42},
        {"7x", 7},  // any other one-letter unit counts as power 0
        {"1.5k", 1500},
        {"", 0},
        {"K", 0},
        // Beyond what the unit's zeros absorb, the fraction keeps its point.
        {"1.5", 1.5},
        {"1.2345K", 1234.5},
        {".5K", 500},
        {"0.05", 0.05},
        // A leading sign is kept.
        {"-5K", -5000},
        {"+2.5M", 2500000},
        {"-", 0},
        // A unit far beyond the written zeros.
        {"3ZZZ", 3e168},
    };
    for (const Read& c : cases) {
        const BigNumberAlpha got = BigNumberAlpha::ToBigNumber(c.text);
        // The expected number is built from a double and may round differently from the text. The
        // powers must match, while EXPECT_FLOAT_EQ allows four float steps in the mantissa.
        const BigNumberAlpha want(c.expected);
        EXPECT_EQ(got.pow, want.pow) << c.text;
        EXPECT_FLOAT_EQ(got.readableValue, want.readableValue) << c.text;
    }
    EXPECT_EQ(BigNumberAlpha::ToBigNumber("1.5K").readableValue, 1500);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BigNumberText, ConversionsToMachineNumbers) {
    EXPECT_EQ(BigNumberAlpha(1234.7).ToInt(), 1234);
    EXPECT_EQ(BigNumberAlpha(-1234.7).ToInt(), -1234);
    // 2^31 is one more than INT32_MAX, and a float cannot tell the two apart, so this clamps
    // without a message, as does the negative value below.
    EXPECT_EQ(BigNumberAlpha(2147483648.0).ToInt(), INT32_MAX) << "2^31 saturates";
    EXPECT_EQ(BigNumberAlpha(-9e11f).ToInt(), INT32_MIN);
    // Multiplying out the stored 149,999,992,832 * 10^4 would give 1,499,999,928,320,000. The
    // exact result needs the mantissa rounded to seven digits first.
    EXPECT_EQ(BigNumberAlpha(1.5e15).ToLong(), 1500000000000000);
    EXPECT_EQ(BigNumberAlpha(1.5e15).ToFloat(), 1.5e15f);
    EXPECT_EQ(BigNumberAlpha(5e9).ToLong(), 5000000000);
    EXPECT_EQ(BigNumberAlpha(2.5f).ToFloat(), 2.5f);
    EXPECT_TRUE(errors.empty());

    // Failures differ by power: 5e9 has pow 0 and gives 0, while 1.5e15 has a power and gives the
    // type's largest value, with its digits in the message.
    EXPECT_EQ(BigNumberAlpha(5e9).ToInt(), 0);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Value is too big that can not be Integer!"});
    EXPECT_EQ(BigNumberAlpha(1.5e15).ToInt(), INT32_MAX);
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Value is invalid, can not be Integer! 1500000000000000"});
    EXPECT_EQ(BigNumberAlpha(1e20).ToLong(), INT64_MAX);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{
                                "Value is invalid, can not be Integer! 100000000000000000000"});
    EXPECT_EQ(BigNumberAlpha(1e39).ToFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(TakeErrors().size(), 1u);
    // Fields set by hand beyond the type, power 0: too big.
    BigNumberAlpha n;
    // 10^19 is above the int64_t limit of about 9.2 * 10^18. The constructor would have moved
    // digits into pow; writing the field keeps pow at 0 and so reaches the branch that answers 0.
    n.readableValue = 1e19f;
    EXPECT_EQ(n.ToLong(), 0);
    n.readableValue = std::numeric_limits<float>::infinity();
    EXPECT_EQ(n.ToFloat(), 0);
    EXPECT_EQ(TakeErrors(),
              (std::vector<std::string>{"Value is too big that can not be Integer!",
                                        "Value is too big that can not be Integer!"}));
}

}  // namespace
