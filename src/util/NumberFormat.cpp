#include "util/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Kolvar {

namespace {

// Scientific digits of value with `digits` significant digits, correctly rounded: the mantissa
// digits without point and the decimal exponent.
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

}  // namespace

std::string NumberFormat::FloatGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    std::string out = value < 0 ? "-" : "";
    std::string digits;
    int exponent = 0;
    ScientificDigits(std::fabs(static_cast<double>(value)), 7, digits, exponent);
    if (exponent > -5 && exponent < 7) {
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

}  // namespace Kolvar
