#pragma once
// Ez's text members: money text and back, shortened text, and minutes-and-seconds text.

#include <cstdint>
#include <string>
#include <string_view>

namespace Kolvar {

class EzText {
  public:
    // Money text: digits grouped by threes with "." (1.234.567). With KM, amounts of 1000 and
    // more are cut to their leading digits, a "," and the next digit, and a unit K, M or B
    // (1,9K; never rounded up). With change, a sign opposite to the value's own comes first
    // ("-" for 0 and more, "+" below 0); without it a negative value shows no sign.
    static std::string ConvertMoney(int32_t value, bool KM, bool change);
    // The number in money text without its ".", ",", spaces and signs (never negative).
    // Throws std::invalid_argument when what is left is not a whole number (units, letters,
    // nothing) and std::out_of_range when it exceeds the 32-bit range.
    static int32_t GetMoneyValue(std::string_view str);
    // The text when it has at most len characters, else its first len - 1 characters and
    // "..." (len + 2 characters in all; just "..." when len is below 1). Characters are UTF-8
    // code points, so a letter is never cut in half. A null text is the empty text.
    static std::string StringShorten(std::string_view value, int len);
    static std::string StringShorten(const char* value, int len);
    // Seconds as MM:SS (all minutes, 62:05), or with h as HH:MM:SS (all hours, 25:01:01);
    // each part with two digits at least. A negative value shows as 00:00 (00:00:00).
    static std::string GetTime(int32_t value, bool h);
};

}  // namespace Kolvar
