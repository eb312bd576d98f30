// Money text and back, shortened text, and time text.

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "util/Ez.h"

using Kolvar::Ez;

namespace {

// Pins the exact text the helpers give for money, shortened strings and times, and the way money
// text is read back to a number. Money uses dots between groups of three and a comma before the
// single decimal of the K, M and B forms. Reading back drops signs and separators, so it recovers
// an amount but not its direction.
TEST(EzText, MoneyText) {
    struct Case {
        int value;
        bool KM, change;
        const char* text;
    };
    // Without change the sign is dropped. With it the value counts as an amount spent, so the sign
    // is turned round: 500 gives -500 and -500 gives +500. For -1234 with both flags, 1234 is cut
    // to 1,2K and then gets a plus.
    const Case cases[] = {
        {0, false, false, "0"},
        {999, false, false, "999"},
        {1000, false, false, "1.000"},
        {1234567, false, false, "1.234.567"},
        {2147483647, false, false, "2.147.483.647"},
        {-1500, false, false, "1.500"},
        {999, true, false, "999"},
        {1000, true, false, "1,0K"},
        {1999, true, false, "1,9K"},  // cut, never rounded up
        {999999, true, false, "999,9K"},
        {12345678, true, false, "12,3M"},
        {2147483647, true, false, "2,1B"},
        {500, false, true, "-500"},
        {-500, false, true, "+500"},
        {0, false, true, "-0"},
        {-1234, true, true, "+1,2K"},
        // The most negative value has no positive counterpart in 32 bits.
        {INT_MIN, false, false, "2.147.483.648"},
        {INT_MIN, true, true, "+2,1B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ez::ConvertMoney(c.value, c.KM, c.change), c.text)
            << c.value << " " << c.KM << c.change;
}

TEST(EzText, MoneyTextReadBack) {
    const std::pair<const char*, int> cases[] = {
        {"1.234.567", 1234567},     {"-500", 500}, {"+1 000", 1000},
        {"2.147.483.647", INT_MAX}, {"0", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Ez::GetMoneyValue(text), value) << text;
    // Only values from 0 up are tried, because the reader ignores the sign and a negative value
    // would come back positive.
    for (int v : {0, 7, 1000, 1234567, INT_MAX})
        EXPECT_EQ(Ez::GetMoneyValue(Ez::ConvertMoney(v, false, true)), v);
    // The short form has lost digits, so it is refused rather than read as 1200 or 12.
    EXPECT_THROW(Ez::GetMoneyValue("1,2K"), std::invalid_argument);
    EXPECT_THROW(Ez::GetMoneyValue(""), std::invalid_argument);
    // Separators and signs alone hold no digit, which counts as invalid, not as 0.
    EXPECT_THROW(Ez::GetMoneyValue(". -"), std::invalid_argument);
    // This is one more than INT_MAX, so it is reported as out of range and not wrapped.
    EXPECT_THROW(Ez::GetMoneyValue("2.147.483.648"), std::out_of_range);
}

TEST(EzText, ShortenedText) {
    struct Case {
        const char* value;
        int len;
        const char* text;
    };
    // A text longer than len keeps len - 1 characters and gains three dots, so abcdef at 5 becomes
    // abcd... and is longer than before.
    const Case cases[] = {
        {"abcdef", 10, "abcdef"},
        {"abcdef", 6, "abcdef"},  // exactly len stays
        {"abcdef", 5, "abcd..."},
        {"abcdef", 1, "..."},
        {"abcdef", 0, "..."},  // below 1: just the dots
        {"abcdef", -3, "..."},
        {"", 0, ""},
        {nullptr, 5, ""},
        // Characters, not bytes: Vietnamese letters are never cut in half.
        {"Tiếng Việt", 10, "Tiếng Việt"},
        {"Tiếng Việt", 4, "Tiế..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ez::StringShorten(c.value, c.len), c.text) << (c.value ? c.value : "null");
    // 499 characters stay and the dots add 3, which makes 502.
    EXPECT_EQ(Ez::StringShorten(std::string(600, 'x'), 500).size(), 502u);
}

TEST(EzText, TimeText) {
    struct Case {
        int value;
        bool h;
        const char* text;
    };
    // Without hours the minutes run past 59: 3725 is 62 x 60 + 5. With hours it splits into 1, 2
    // and 5, and the hours themselves run past 24, as 90061 shows.
    const Case cases[] = {
        {0, false, "00:00"},
        {5, false, "00:05"},
        {65, false, "01:05"},
        {600, false, "10:00"},
        {3725, false, "62:05"},
        {59, true, "00:00:59"},
        {3725, true, "01:02:05"},
        {36000, true, "10:00:00"},
        {90061, true, "25:01:01"},
        {599999, false, "9999:59"},
        // An idle countdown's -1, and any other negative value, shows as nothing left.
        {-1, false, "00:00"},
        {-1, true, "00:00:00"},
        {INT_MIN, false, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ez::GetTime(c.value, c.h), c.text) << c.value << " " << c.h;
}

}  // namespace
