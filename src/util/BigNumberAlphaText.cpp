// BigNumberAlpha: the text forms, reading unit text back, and conversion to machine numbers.
// Below, a is the integer digit count pow + valueLength.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "util/BigNumberAlpha.h"
#include "util/FloatMath.h"
#include "util/NumberFormat.h"

namespace Kolvar {

namespace {

const char* const kTooBig = "Value is too big that can not be Integer!";
const char* const kInvalid = "Value is invalid, can not be Integer! ";
const char* const kTooManyDigits = "Value has too many digits to write out: ";

// A whole-number text, with "0" in place of the empty text it gives for zero.
std::string OrZero(std::string text) {
    return text.empty() ? "0" : text;
}

int64_t DigitCount(const BigNumberAlpha& n) {
    return static_cast<int64_t>(n.pow) + n.valueLength;
}

// True when all digits of the value are more than a text form writes out: a power near the
// 32-bit limit would otherwise ask for a text of gigabytes.
bool TooManyDigits(const BigNumberAlpha& n) {
    return DigitCount(n) > BigNumberAlpha::MAX_WRITTEN_DIGITS;
}

// The general float text of rv / 10^k rounded to 2 decimals: the mantissa of the notation.
std::string NotationMantissa(float rv, int64_t k) {
    const float scaled = rv / FloatMath::Pow10F(static_cast<float>(k));
    return NumberFormat::FloatGeneral(
        static_cast<float>(NumberFormat::RoundHalfEven(static_cast<double>(scaled), 2)));
}

// The power of a unit read in either case: one letter K, M, B or T, a longer unit by the
// letter formula; a unit whose formula comes out below 0 counts as 0, as other letters do.
int64_t UnitPowerAnyCase(std::string_view unit) {
    std::string upper(unit);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int p = BigNumberAlpha::GetPowFromUnit(upper);
    return p > 0 ? p : 0;
}

// The digits of a number with a power, as GetString(true) writes them; beyond the digits a
// text form writes out, the notation form (which no conversion reads as a number that fits).
std::string WholeDigits(const BigNumberAlpha& n) {
    return TooManyDigits(n) ? n.GetNotationString() : n.GetString(true);
}

}  // namespace

std::string BigNumberAlpha::GetString(bool pStripDecimal) const {
    // A negative power only comes from fields set by hand: write the value it stands for.
    if (pow < 0) {
        BigNumberAlpha normal(*this);
        normal.ConvertMaximum();
        return normal.GetString(pStripDecimal);
    }
    const double rv = readableValue;

    // 1. Small values: rounded, half to even.
    if (DigitCount(*this) <= 3) {
        if (pStripDecimal)
            return OrZero(NumberFormat::DoubleWhole(NumberFormat::RoundHalfEven(rv, 0)));
        return NumberFormat::DoubleGeneral(NumberFormat::RoundHalfEven(rv, 2));
    }

    // 2. A plain float.
    if (pow == 0) {
        if (readableValue == 0) return "0";
        std::string general = NumberFormat::FloatGeneral(readableValue);
        if (pStripDecimal || general.find('E') != std::string::npos)
            return OrZero(NumberFormat::FloatWhole(readableValue));
        return general;
    }

    // 3. Mantissa digits followed by pow more digits, while that is a text one can hold.
    if (TooManyDigits(*this)) {
        std::string notation = GetNotationString();
        Platform::Log::Error(kTooManyDigits + notation);
        return notation;
    }
    std::string t = NumberFormat::FloatGeneral(readableValue);
    if (t.find('E') != std::string::npos) t = OrZero(NumberFormat::FloatWhole(readableValue));
    const size_t dot = t.find('.');
    const size_t places = static_cast<size_t>(pow);
    if (dot == std::string::npos) return t.append(places, '0');
    if (t.find('.', dot + 1) != std::string::npos) {
        Platform::Log::Error("Number should never have more than one dot!");
        return "0";
    }
    std::string result = t.substr(0, dot);
    std::string fraction = t.substr(dot + 1);
    if (fraction.size() > places) fraction.resize(places);
    result += fraction;
    result.append(places - fraction.size(), '0');
    return result;
}

std::string BigNumberAlpha::GetNotationString() const {
    if (pow >= 1) {
        const int64_t k = static_cast<int64_t>(valueLength) - 1;
        return NotationMantissa(readableValue, k) + "E+" + std::to_string(k + pow);
    }
    if (valueLength < 4)
        return NumberFormat::DoubleGeneral(NumberFormat::RoundHalfEven(readableValue, 2));
    const int64_t k = static_cast<int64_t>(valueLength) - 3;
    std::string text = NotationMantissa(readableValue, k);
    if (k + pow >= 1) text += "E+" + std::to_string(k + pow);
    return text;
}

std::string BigNumberAlpha::GetKKKString() const {
    const int64_t a = DigitCount(*this);
    // 1. Below 1000: whole digits, half to even.
    if (a <= 3) return NumberFormat::DoubleGeneral(NumberFormat::RoundHalfEven(readableValue, 0));
    // 2. The leading group of one to three digits.
    const int64_t g = (a - 1) % 3;
    const float m =
        readableValue /
        FloatMath::Pow10F(static_cast<float>(static_cast<int64_t>(valueLength) - 1 - g));
    const float t = std::trunc(m);
    // 3. Three significant digits in all, unless the group is whole.
    float shown = t;
    if (m - t > 0) {
        const int decimals = t >= 100 ? 0 : (t >= 10 ? 1 : 2);
        shown = static_cast<float>(NumberFormat::RoundHalfEven(static_cast<double>(m), decimals));
    }
    // 4.
    return NumberFormat::FloatGeneral(shown) + UnitOfLength(a);
}

std::string BigNumberAlpha::GetKKKUnit() const {
    const int64_t a = DigitCount(*this);
    return a < 4 ? std::string() : UnitOfLength(a);
}

std::string BigNumberAlpha::UnitOfLength(int64_t digitCount) {
    const int64_t a = digitCount;
    if (a <= 3) return "";
    if (a <= 6) return "K";
    if (a <= 9) return "M";
    if (a <= 12) return "B";
    if (a <= 15) return "T";
    const char letter = static_cast<char>('A' + ((a - 16) / 3) % 26);
    const int64_t repeat = (a - 16) / 78 + 2;
    return std::string(static_cast<size_t>(repeat), letter);
}

BigNumberAlpha BigNumberAlpha::ToBigNumber(std::string_view pKKKNumber) {
    // Longest run of zeros written out; more are added to the power of the result, which gives
    // the same number (the twelve leading characters decide the mantissa either way).
    constexpr int64_t kZerosWritten = 64;

    // 1-2. Walk: an optional sign, digits, the first point skipped, then the unit.
    const size_t point = pKKKNumber.find('.');
    std::string digits;
    size_t i = 0;
    if (!pKKKNumber.empty() && (pKKKNumber[0] == '-' || pKKKNumber[0] == '+')) {
        if (pKKKNumber[0] == '-') digits += '-';
        i = 1;
    }
    int64_t fractionDigits = 0;
    std::string_view unit;
    for (; i < pKKKNumber.size(); ++i) {
        const char c = pKKKNumber[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (point != std::string_view::npos && i > point) ++fractionDigits;
        } else if (i != point) {
            unit = pKKKNumber.substr(i);
            break;
        }
    }

    if (digits == "-") digits.clear();  // a sign without digits: nothing to sign

    // 3. The unit's zeros absorb the fraction's digits; a longer fraction keeps its point.
    const int64_t p = (unit.empty() ? 0 : UnitPowerAnyCase(unit)) - fractionDigits;
    int64_t extraPow = 0;
    if (p > 0) {
        digits.append(static_cast<size_t>(std::min(p, kZerosWritten)), '0');
        extraPow = p - std::min(p, kZerosWritten);
    } else if (p < 0) {
        const size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
        const size_t keep = static_cast<size_t>(-p);
        const size_t count = digits.size() - sign;
        if (keep >= count)
            digits.insert(sign, "0." + std::string(keep - count, '0'));
        else
            digits.insert(digits.size() - keep, ".");
    }

    // 4.
    BigNumberAlpha result(digits);
    if (extraPow > 0 && result.readableValue != 0)
        result.pow = FloatMath::SatAdd(result.pow, extraPow);
    return result;
}

// --- Conversions ---

int32_t BigNumberAlpha::ToInt() const {
    if (pow <= 0) {
        if (readableValue <= 2147483648.0f) return FloatMath::TruncSat<int32_t>(readableValue);
        Platform::Log::Error(kTooBig);
        return 0;
    }
    const std::string text = WholeDigits(*this);
    const ParseResult<int32_t> parsed = NumberFormat::ParseInt32(text);
    if (parsed.ok()) return parsed.value;
    Platform::Log::Error(kInvalid + text);
    return std::numeric_limits<int32_t>::max();
}

float BigNumberAlpha::ToFloat() const {
    if (pow <= 0) {
        if (readableValue <= std::numeric_limits<float>::max()) return readableValue;
        Platform::Log::Error(kTooBig);
        return 0;
    }
    const std::string text = WholeDigits(*this);
    const ParseResult<float> parsed = NumberFormat::ParseFloat(text);
    if (parsed.ok()) return parsed.value;
    Platform::Log::Error(kInvalid + text);
    return std::numeric_limits<float>::max();
}

int64_t BigNumberAlpha::ToLong() const {
    if (pow <= 0) {
        if (readableValue <= 9223372036854775808.0f)
            return FloatMath::TruncSat<int64_t>(readableValue);
        Platform::Log::Error(kTooBig);
        return 0;
    }
    const std::string text = WholeDigits(*this);
    const ParseResult<int64_t> parsed = NumberFormat::ParseInt64(text);
    if (parsed.ok()) return parsed.value;
    Platform::Log::Error(kInvalid + text);
    return std::numeric_limits<int64_t>::max();
}

}  // namespace Kolvar
