// The platform's number texts, their rounding and the number parsers.

#include "util/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using Kolvar::NumberFormat;
using Kolvar::ParseStatus;

namespace {

// Pins how numbers become text, how they are rounded, and how text is parsed back. Floats are
// written with up to seven significant digits and doubles with up to fifteen, either in a general
// form that may use an exponent or in a whole-number form. The two kinds of rounding differ:
// whole-number text rounds halves away from zero, while RoundHalfEven goes to the even neighbour.
// Parsers report bad or too large input through a status and leave the value at 0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(NumberFormat, GeneralFloatText) {
    // The plain form holds up to seven digits before the point, so 1234567 stays as it is and
    // 12345678 takes an exponent. On the small side 0.0001 is still plain and 0.00001 is not.
    // Negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {100, "100"},
        {-0.5f, "-0.5"},
        {1234.5678f, "1234.568"},
        {0.00001f, "1E-05"},
        {0, "0"},
        {-0.0f, "0"},
        {12345678, "1.234568E+07"},
        {1234567, "1234567"},
        {0.0001f, "0.0001"},
        {1.5e11f, "1.5E+11"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {3.4028235e38f, "3.402823E+38"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberFormat::FloatGeneral(value), text) << text;
}

TEST(NumberFormat, WholeNumberFloatText) {
    // A value that rounds to 0 gives an empty text, so 0.4 shows nothing while 0.5 shows 1. For
    // 99999997952 the seventh digit rounds up and the carry runs through all the nines, giving
    // 100000000000.
    const std::pair<float, const char*> cases[] = {
        {0, ""},
        {0.4f, ""},
        {0.5f, "1"},
        {2.5f, "3"},  // half away from zero
        {-2.5f, "-3"},
        {1234.5f, "1235"},
        {12345678, "12345680"},  // seven significant digits, the rest written as 0
        {150000009216.f, "150000000000"},
        {99999997952.f, "100000000000"},
        {-999999, "-999999"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberFormat::FloatWhole(value), text) << value;
}

TEST(NumberFormat, DoubleTexts) {
    // Fifteen digits still fit the plain form, while 1.5e15 would need sixteen and takes an
    // exponent.
    const std::pair<double, const char*> general[] = {
        {123.46, "123.46"},
        {0.1, "0.1"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {1e-5, "1E-05"},
        {1.5e15, "1.5E+15"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& [value, text] : general)
        EXPECT_EQ(NumberFormat::DoubleGeneral(value), text) << text;
    // Zero is empty here too, and 1e20 is written out in full because this form never uses an
    // exponent in these cases.
    const std::pair<double, const char*> whole[] = {
        {0, ""}, {2, "2"}, {-4, "-4"}, {1234.5, "1235"}, {1e20, "100000000000000000000"}};
    for (const auto& [value, text] : whole)
        EXPECT_EQ(NumberFormat::DoubleWhole(value), text) << text;
}

TEST(NumberFormat, RoundingIsHalfToEven) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // 0.125 and 0.375 are exact in binary and so are true ties: 12.5 goes to the even 12 and 37.5
    // to the even 38. Near 1e17 doubles lie 16 apart, so the added 0.5 is already lost and the
    // value must come back unchanged.
    const Case cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-2.6, 0, -3},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {123.456, 2, 123.46},
        {1.005, 2, 1},  // 1.005 is a little below in binary
        {1e17 + 0.5, 2, 1e17 + 0.5},
        {2.5, 15, 2.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::RoundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
    // NaN does not equal itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(NumberFormat::RoundHalfEven(std::nan(""), 2)));
    // The result is negative zero, which compares equal to 0, so only the sign bit shows that the
    // sign was kept.
    EXPECT_TRUE(std::signbit(NumberFormat::RoundHalfEven(-0.4, 0)));
    // Decimals may run from 0 to 15; the table covers both ends, and these two calls step just
    // outside.
    EXPECT_THROW(NumberFormat::RoundHalfEven(1, 16), std::invalid_argument);
    EXPECT_THROW(NumberFormat::RoundHalfEven(1, -1), std::invalid_argument);
}

TEST(NumberFormat, ReadingFloats) {
    struct Case {
        const char* text;
        ParseStatus status;
        float value;
    };
    // Too small is not an error: 1e-50 reads as 0 with Ok, while 1e40 is beyond the largest float
    // and overflows. Spaces around the number are accepted, but the words inf and nan, hex digits
    // and a decimal comma are refused.
    const Case cases[] = {
        {"1.5", ParseStatus::Ok, 1.5f},       {" 2 ", ParseStatus::Ok, 2},
        {"+3", ParseStatus::Ok, 3},           {"-4e2", ParseStatus::Ok, -400},
        {".5", ParseStatus::Ok, 0.5f},        {"999999999999", ParseStatus::Ok, 999999995904.f},
        {"1e-50", ParseStatus::Ok, 0},        {"1e40", ParseStatus::Overflow, 0},
        {"-1e400", ParseStatus::Overflow, 0}, {"", ParseStatus::Format, 0},
        {"abc", ParseStatus::Format, 0},      {"1.2.3", ParseStatus::Format, 0},
        {"inf", ParseStatus::Format, 0},      {"nan", ParseStatus::Format, 0},
        {"+-5", ParseStatus::Format, 0},      {".", ParseStatus::Format, 0},
        {"1,5", ParseStatus::Format, 0},      {"0x10", ParseStatus::Format, 0},
    };
    for (const Case& c : cases) {
        const auto got = NumberFormat::ParseFloat(c.text);
        EXPECT_EQ(got.status, c.status) << c.text;
        EXPECT_EQ(got.value, c.value) << c.text;
    }
}

TEST(NumberFormat, ReadingIntegers) {
    struct Case {
        const char* text;
        ParseStatus status;
        int64_t value;
    };
    // The lowest 32-bit value is accepted and one above the highest overflows. A fraction is a
    // format error and is not cut to a whole number.
    const Case cases32[] = {
        {"123", ParseStatus::Ok, 123},
        {"-5", ParseStatus::Ok, -5},
        {"+7", ParseStatus::Ok, 7},
        {" 8\t", ParseStatus::Ok, 8},
        {"-2147483648", ParseStatus::Ok, INT32_MIN},
        {"2147483648", ParseStatus::Overflow, 0},
        {"1.5", ParseStatus::Format, 0},
        {"", ParseStatus::Format, 0},
        {"12a", ParseStatus::Format, 0},
        {"+-1", ParseStatus::Format, 0},
        {"1 2", ParseStatus::Format, 0},
    };
    for (const Case& c : cases32) {
        const auto got = NumberFormat::ParseInt32(c.text);
        EXPECT_EQ(got.status, c.status) << c.text;
        EXPECT_EQ(got.value, c.value) << c.text;
    }
    EXPECT_EQ(NumberFormat::ParseInt64("9223372036854775807").value, INT64_MAX);
    // One more than the largest 64-bit value must be reported and not wrap to a negative number.
    EXPECT_EQ(NumberFormat::ParseInt64("9223372036854775808").status, ParseStatus::Overflow);
}

}  // namespace
