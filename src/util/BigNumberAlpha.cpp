// BigNumberAlpha: construction, units, normal form and comparison. The text forms are in
// BigNumberAlphaText.cpp, the arithmetic in BigNumberAlphaMath.cpp.

#include "util/BigNumberAlpha.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "util/FloatMath.h"
#include "util/NumberFormat.h"

namespace Kolvar {

// --- Construction ---

BigNumberAlpha::BigNumberAlpha(int32_t pValue) : readableValue(static_cast<float>(pValue)) {
    ConvertMaximum();
}

BigNumberAlpha::BigNumberAlpha(int64_t pValue) : readableValue(static_cast<float>(pValue)) {
    ConvertMaximum();
}

BigNumberAlpha::BigNumberAlpha(float pValue) : readableValue(pValue) {
    ConvertMaximum();
}

BigNumberAlpha::BigNumberAlpha(double pValue) {
    if (!std::isfinite(pValue)) {
        readableValue = static_cast<float>(pValue);
        ConvertMaximum();  // reports it and gives zero
        return;
    }
    const int n = GetLength(pValue);
    if (n > MAX_READ_LENGTH) {
        // The factor is a single-precision power of ten; from 10^39 on (doubles of 10^50 and
        // more) that overflows, so there the exact double power takes its place.
        const float single = FloatMath::Pow10F(static_cast<float>(n - MAX_READ_LENGTH));
        const double factor =
            std::isinf(single) ? std::pow(10.0, n - MAX_READ_LENGTH) : static_cast<double>(single);
        readableValue = static_cast<float>(pValue / factor);
        pow = n - MAX_READ_LENGTH;
    } else {
        readableValue = static_cast<float>(pValue);
    }
    ConvertMaximum();
}

BigNumberAlpha::BigNumberAlpha(float pValue, int pPow) : readableValue(pValue), pow(pPow) {
    ConvertMaximum();
}

BigNumberAlpha::BigNumberAlpha(float pValue, std::string_view pKKKUnit) : readableValue(pValue) {
    std::string upper(pKKKUnit);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    pow = GetPowFromUnit(upper);
    ConvertMaximum();
}

BigNumberAlpha::BigNumberAlpha(std::string_view pValue) {
    ParseText(pValue);
}

BigNumberAlpha::BigNumberAlpha(const char* pValue) {
    if (pValue != nullptr) ParseText(pValue);
}

void BigNumberAlpha::ParseText(std::string_view pValue) {
    // 1. Empty text: zero, left as it is.
    if (pValue.empty()) return;

    // 2. An upper-case E splits off the power; a part that is not a whole number counts as 0.
    std::string_view mantissa = pValue;
    const size_t e = pValue.find('E');
    if (e != std::string_view::npos) {
        mantissa = pValue.substr(0, e);
        std::string_view powText = pValue.substr(e + 1);
        powText = powText.substr(0, powText.find('E'));
        const ParseResult<int32_t> parsed = NumberFormat::ParseInt32(powText);
        pow = parsed.ok() ? parsed.value : 0;
    }

    // 3. The integer part is the text before the first point.
    const std::string_view integerPart = mantissa.substr(0, mantissa.find('.'));

    if (integerPart.size() > static_cast<size_t>(MAX_READ_LENGTH)) {
        // 4. Twelve characters into the mantissa, the rest into the power; fraction ignored.
        const ParseResult<float> head =
            NumberFormat::ParseFloat(integerPart.substr(0, MAX_READ_LENGTH));
        pow = FloatMath::SatAdd(pow, static_cast<int64_t>(integerPart.size()) - MAX_READ_LENGTH);
        if (head.ok()) {
            readableValue = head.value;
        } else {
            Platform::Log::Error("Could not convert value " + std::string(integerPart));
            readableValue = 0;
        }
    } else {
        // 5. The whole mantissa, fraction included; text that is no number fails here.
        const ParseResult<float> whole = NumberFormat::ParseFloat(mantissa);
        if (whole.status == ParseStatus::Overflow)
            throw std::out_of_range("number text is beyond the float range: \"" +
                                    std::string(mantissa) + "\"");
        if (!whole.ok())
            throw std::invalid_argument("number text is not a number: \"" + std::string(mantissa) +
                                        "\"");
        readableValue = whole.value;
    }

    // 6. Normalise.
    ConvertMaximum();
}

// --- Units ---

int BigNumberAlpha::GetPowFromUnit(std::string_view pUnit) {
    if (pUnit.empty()) return 0;
    if (pUnit.size() == 1) {
        switch (pUnit[0]) {
            case 'K':
                return 3;
            case 'M':
                return 6;
            case 'B':
                return 9;
            case 'T':
                return 12;
            default:
                return 0;
        }
    }
    const int64_t code = static_cast<unsigned char>(pUnit[0]);
    const int64_t length = static_cast<int64_t>(pUnit.size());
    return FloatMath::SatInt(3 * code + 78 * length - 336);
}

// --- State ---

void BigNumberAlpha::Clear() {
    readableValue = 0;
    pow = 0;
    valueLength = 1;
}

int BigNumberAlpha::Length() const {
    return FloatMath::SatInt(static_cast<int64_t>(pow) + valueLength);
}

int BigNumberAlpha::GetLength(double pNumber) {
    if (pNumber == 0 || !std::isfinite(pNumber)) return 1;
    return static_cast<int>(std::floor(std::log10(std::fabs(pNumber)))) + 1;
}

// --- Normal form ---

bool BigNumberAlpha::ClearIfNotFinite() {
    if (std::isfinite(readableValue)) return false;
    Platform::Log::Error("Value is not a finite number, it becomes 0: " +
                         NumberFormat::FloatGeneral(readableValue));
    Clear();
    return true;
}

void BigNumberAlpha::ConvertMaximum() {
    if (ClearIfNotFinite()) return;
    if (readableValue == 0) {
        // What the steps below come to for zero, without counting the power down one by one.
        pow = 0;
        valueLength = 1;
        return;
    }
    // 1-2. Too many integer digits: move them into the power (which stops at its limit).
    float r = std::fabs(readableValue);
    while (r > MAX_READ_VALUE && pow < INT_MAX) {
        readableValue /= 10;
        ++pow;
        r /= 10;
    }
    // 3. Fewer than twelve digits while there is power left: take power into the mantissa.
    const float tenth = MAX_READ_VALUE / 10;
    while (r < tenth && pow > 0) {
        readableValue *= 10;
        --pow;
        r *= 10;
    }
    // 4. A negative power goes into the mantissa.
    if (pow < 0) {
        readableValue *= FloatMath::Pow10F(static_cast<float>(pow));
        pow = 0;
    }
    // 5-6.
    if (readableValue == 0) pow = 0;
    valueLength = GetLength(readableValue);
}

void BigNumberAlpha::ConvertMaximum(BigNumberAlpha& pAlpha) const {
    if (pAlpha.ClearIfNotFinite()) return;
    float r = std::fabs(pAlpha.readableValue);
    while (r > MAX_READ_VALUE && pAlpha.pow < INT_MAX) {
        pAlpha.readableValue /= 10;
        ++pAlpha.pow;
        r /= 10;
    }
    if (!(r < MAX_READ_VALUE)) return;
    const int s = std::min(pAlpha.pow, MAX_READ_LENGTH - GetLength(r));
    pAlpha.readableValue *= FloatMath::Pow10F(static_cast<float>(s));
    pAlpha.pow -= s;
}

// --- Comparison ---

int BigNumberAlpha::CompareTo(const BigNumberAlpha& pNumber) const {
    if (pow == pNumber.pow) {
        if (readableValue > pNumber.readableValue) return 1;
        if (readableValue == pNumber.readableValue) return 0;
        return -1;
    }
    return pow > pNumber.pow ? 1 : -1;
}

int BigNumberAlpha::CompareTo(float pNumber) const {
    if (pNumber == 0) {
        if (readableValue >= 1) return 1;
        if (readableValue >= 0) return 0;
        return -1;  // negative, or NaN
    }
    if (readableValue > pNumber) return 1;
    return CompareTo(BigNumberAlpha(pNumber));
}

const BigNumberAlpha& BigNumberAlpha::Max(const BigNumberAlpha& p1, const BigNumberAlpha& p2) {
    return p1.CompareTo(p2) <= 0 ? p2 : p1;
}

}  // namespace Kolvar
