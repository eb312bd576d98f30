#include "util/EzText.h"

#include <cstdlib>
#include <stdexcept>

#include "util/NumberFormat.h"

namespace Kolvar {

namespace {

// A part of a time text: two digits at least.
std::string TwoDigits(int64_t part) {
    return part > 9 ? std::to_string(part) : "0" + std::to_string(part);
}

// Byte offset at which the code point with this index starts (the size when there are fewer).
size_t CodePointOffset(std::string_view text, int64_t index) {
    int64_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && seen++ == index) return i;
    }
    return text.size();
}

int64_t CodePointCount(std::string_view text) {
    int64_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string EzText::ConvertMoney(int32_t value, bool KM, bool change) {
    // 1. The sign shown is the opposite of the value's own; zero gets "-".
    const std::string sign = !change ? "" : (value < 0 ? "+" : "-");
    // 2. The amount, in 64 bits so that the most negative value has its counterpart.
    int64_t amount = std::llabs(static_cast<int64_t>(value));
    // 3. Leading digits, a comma, the next digit and a unit.
    std::string unit;
    if (KM && amount >= 1000) {
        const std::string digits = std::to_string(amount);
        size_t cut = 3;
        char letter = 'K';
        if (amount >= 1000000000) {
            cut = 9;
            letter = 'B';
        } else if (amount >= 1000000) {
            cut = 6;
            letter = 'M';
        }
        const size_t lead = digits.size() - cut;
        amount = std::stoll(digits.substr(0, lead));
        unit = std::string(",") + digits[lead] + letter;
    }
    // 4. Groups of three from the right, with "." between them.
    std::string leading = std::to_string(amount);
    std::string tail;
    while (leading.size() > 3) {
        tail = "." + leading.substr(leading.size() - 3) + tail;
        leading.resize(leading.size() - 3);
    }
    // 5.
    return sign + leading + tail + unit;
}

int32_t EzText::GetMoneyValue(std::string_view str) {
    std::string digits;
    for (char c : str)
        if (c != '.' && c != ',' && c != ' ' && c != '+' && c != '-') digits += c;
    const ParseResult<int32_t> parsed = NumberFormat::ParseInt32(digits);
    if (parsed.status == ParseStatus::Overflow)
        throw std::out_of_range("money text is beyond the 32-bit range: \"" + std::string(str) +
                                "\"");
    if (!parsed.ok())
        throw std::invalid_argument("money text is not a whole number: \"" + std::string(str) +
                                    "\"");
    return parsed.value;
}

std::string EzText::StringShorten(std::string_view value, int len) {
    if (CodePointCount(value) <= len) return std::string(value);
    if (len < 1) return "...";
    return std::string(value.substr(0, CodePointOffset(value, len - 1))) + "...";
}

std::string EzText::StringShorten(const char* value, int len) {
    return StringShorten(value != nullptr ? std::string_view(value) : std::string_view(), len);
}

std::string EzText::GetTime(int32_t value, bool h) {
    const int64_t seconds = value < 0 ? 0 : value;
    // 1. Whole hours, whole minutes and the seconds left.
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60;
    const int64_t rest = seconds - 60 * minutes;
    // 2-3. Hours and the minutes within the hour, or all minutes.
    std::string text;
    if (h)
        text = TwoDigits(hours) + ":" + TwoDigits(minutes - 60 * hours);
    else
        text = TwoDigits(minutes);
    // 4.
    return text + ":" + TwoDigits(rest);
}

}  // namespace Kolvar
