#include "util/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Kolvar {

namespace {

// Scientific digits of value (>= 0, finite, not 0) with `digits` significant digits, correctly
// rounded: the mantissa digits without point and trailing zeros, and the decimal exponent.
void ScientificDigits(double value, int digits, std::string& mantissa, int& exponent) {
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    mantissa.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') mantissa += text[i];
    exponent = std::atoi(text.c_str() + e + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
}

// The texts of NaN and the infinities, or nullptr for a finite value.
const char* SymbolText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

// General text with `precision` significant digits; fixed notation while -5 < e < fixedBelow.
std::string GeneralText(double value, int precision, int fixedBelow) {
    if (const char* symbol = SymbolText(value)) return symbol;
    if (value == 0) return "0";
    std::string out = value < 0 ? "-" : "";
    std::string digits;
    int exponent = 0;
    ScientificDigits(std::fabs(value), precision, digits, exponent);
    if (exponent > -5 && exponent < fixedBelow) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += '.';
                out += digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int mag = std::abs(exponent);
    if (mag < 10) out += '0';
    out += std::to_string(mag);
    return out;
}

// Adds one to a text of decimal digits.
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Whole-number text: the value taken to `precision` significant digits, then rounded to a
// whole number half away from zero; empty when that is 0.
std::string WholeText(double value, int precision) {
    if (const char* symbol = SymbolText(value)) return symbol;
    if (value == 0) return "";
    std::string digits;
    int exponent = 0;
    ScientificDigits(std::fabs(value), precision, digits, exponent);
    std::string whole;
    if (exponent == -1) {
        if (digits[0] >= '5') whole = "1";
    } else if (exponent >= 0) {
        const size_t count = static_cast<size_t>(exponent) + 1;
        whole = digits.substr(0, count);
        if (whole.size() < count) whole.append(count - whole.size(), '0');
        if (digits.size() > count && digits[count] >= '5') IncrementDigits(whole);
    }
    if (whole.empty()) return "";
    return value < 0 ? "-" + whole : whole;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Strips a leading "+" (which from_chars does not take); false when what follows the sign
// cannot start a number (another sign, a letter, nothing).
bool StripPlus(std::string_view& text) {
    size_t first = 0;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '-') {
        first = 1;
    }
    return text.size() > first && (IsDigit(text[first]) || text[first] == '.');
}

template <class T>
ParseResult<T> ParseInteger(std::string_view text) {
    ParseResult<T> result;
    text = Trim(text);
    if (!StripPlus(text)) return result;
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ptr != text.data() + text.size()) return result;
    if (ec == std::errc::result_out_of_range) {
        result.status = ParseStatus::Overflow;
        return result;
    }
    if (ec != std::errc()) return result;
    result.value = value;
    result.status = ParseStatus::Ok;
    return result;
}

// True when the decimal text of a finite number beyond the double range is large (rather than
// tiny): its exponent is not negative, or it has a non-zero digit before the point.
bool IsLargeMagnitude(std::string_view text) {
    const size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        const std::string_view exp = text.substr(e + 1);
        return exp.empty() || exp.front() != '-';
    }
    for (char c : text) {
        if (c == '.') return false;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

}  // namespace

std::string NumberFormat::FloatGeneral(float value) {
    return GeneralText(static_cast<double>(value), 7, 7);
}

std::string NumberFormat::FloatWhole(float value) {
    return WholeText(static_cast<double>(value), 7);
}

std::string NumberFormat::DoubleGeneral(double value) {
    return GeneralText(value, 15, 15);
}

std::string NumberFormat::DoubleWhole(double value) {
    return WholeText(value, 15);
}

double NumberFormat::RoundHalfEven(double value, int decimals) {
    if (decimals < 0 || decimals > 15)
        throw std::invalid_argument("rounding takes 0 to 15 decimal places, not " +
                                    std::to_string(decimals));
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const double scaled = value * scale;
    double rounded = std::floor(scaled);
    const double rest = scaled - rounded;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0)) rounded += 1;
    // Keep the sign of a value that rounds to zero, as the scaling would.
    if (rounded == 0) rounded = std::copysign(0.0, value);
    return rounded / scale;
}

ParseResult<float> NumberFormat::ParseFloat(std::string_view text) {
    ParseResult<float> result;
    text = Trim(text);
    if (!StripPlus(text)) return result;
    const char* end = text.data() + text.size();
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ptr != end) return result;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the float range one way or the other: tell a huge number from a tiny one.
        double wide = 0;
        const auto wide_result =
            std::from_chars(text.data(), end, wide, std::chars_format::general);
        const bool large =
            wide_result.ec == std::errc() ? std::fabs(wide) >= 1 : IsLargeMagnitude(text);
        if (large) {
            result.status = ParseStatus::Overflow;
            return result;
        }
        value = text.front() == '-' ? -0.0f : 0.0f;
    } else if (ec != std::errc()) {
        return result;
    }
    result.value = value;
    result.status = ParseStatus::Ok;
    return result;
}

ParseResult<int32_t> NumberFormat::ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

ParseResult<int64_t> NumberFormat::ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

}  // namespace Kolvar
