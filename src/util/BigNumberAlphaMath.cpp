// BigNumberAlpha: arithmetic on the single-precision mantissa and the whole power, and the
// operators built on it. Every result is brought back to normal form unless a step says not.

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "util/BigNumberAlpha.h"
#include "util/FloatMath.h"

namespace Kolvar {

namespace {

// 10 raised to the difference of two powers, in single precision.
float Pow10Between(int to, int from) {
    return FloatMath::Pow10F(static_cast<float>(static_cast<int64_t>(to) - from));
}

}  // namespace

BigNumberAlpha& BigNumberAlpha::Add(const BigNumberAlpha& pNumber) {
    const float prv = pNumber.readableValue;
    const int ppw = pNumber.pow;
    if (prv == 0) return *this;
    if (readableValue == 0) {
        readableValue = prv;
        pow = ppw;
    } else if (ppw == pow) {
        readableValue = readableValue + prv;
    } else if (ppw < pow) {
        readableValue = readableValue + prv * Pow10Between(ppw, pow);
    } else {
        readableValue = prv + readableValue * Pow10Between(pow, ppw);
        pow = ppw;
    }
    ConvertMaximum();
    return *this;
}

BigNumberAlpha& BigNumberAlpha::Subtract(const BigNumberAlpha& pNumber) {
    const float prv = pNumber.readableValue;
    const int ppw = pNumber.pow;
    if (prv == 0) return *this;
    if (readableValue == 0) {
        readableValue = -prv;
        pow = ppw;
    } else if (ppw == pow) {
        readableValue = readableValue - prv;
    } else if (ppw < pow) {
        readableValue = readableValue - prv * Pow10Between(ppw, pow);
    } else {
        readableValue = readableValue * Pow10Between(pow, ppw) - prv;
        pow = ppw;
    }
    ConvertMaximum();
    return *this;
}

BigNumberAlpha& BigNumberAlpha::Multiply(const BigNumberAlpha& pNumber) {
    const float prv = pNumber.readableValue;
    const int left = pow, right = pNumber.pow;
    // 1. By zero: zero, not normalised.
    if (prv == 0) {
        Clear();
        return *this;
    }
    if (left == right) {
        // 2.
        readableValue = readableValue * prv;
        pow = FloatMath::SatAdd(left, right);
    } else if (left > right) {
        // 3. The operand with the smaller power goes to one integer digit first.
        const int64_t k = static_cast<int64_t>(pNumber.valueLength) - 1;
        readableValue = readableValue * (prv / FloatMath::Pow10F(static_cast<float>(k)));
        pow = FloatMath::SatAdd(left, k + right);
    } else {
        // 4.
        const int64_t k = static_cast<int64_t>(valueLength) - 1;
        readableValue = (readableValue / FloatMath::Pow10F(static_cast<float>(k))) * prv;
        pow = FloatMath::SatAdd(left, k + right);
    }
    ConvertMaximum();
    return *this;
}

BigNumberAlpha& BigNumberAlpha::Divide(BigNumberAlpha& pNumber) {
    if (readableValue == 0) return *this;
    if (pNumber.readableValue == 0) {
        Platform::Log::Error("Could not divide to Zero!");
        return *this;
    }
    // 3-4. Large positive mantissas step down by 10^5 first, the divisor's too.
    const float limit = MAX_READ_VALUE / 100000;
    if (readableValue > limit) {
        readableValue /= 100000;
        pow = FloatMath::SatAdd(pow, 5);
    }
    if (pNumber.readableValue > limit) {
        pNumber.readableValue /= 100000;
        pNumber.pow = FloatMath::SatAdd(pNumber.pow, 5);
    }
    // 5.
    readableValue = readableValue / pNumber.readableValue;
    pow = FloatMath::SatAdd(pow, -static_cast<int64_t>(pNumber.pow));
    // 6. The divisor comes back to its value.
    ConvertMaximum();
    pNumber.ConvertMaximum();
    return *this;
}

BigNumberAlpha& BigNumberAlpha::Divide(float pValue) {
    BigNumberAlpha divisor(pValue);
    return Divide(divisor);
}

BigNumberAlpha& BigNumberAlpha::Divide(int32_t pValue) {
    BigNumberAlpha divisor(pValue);
    return Divide(divisor);
}

BigNumberAlpha& BigNumberAlpha::Pow(float pHat) {
    // 1.
    if (pHat == 1) return *this;
    if (pHat == 0) {
        readableValue = 1;
        pow = 0;
        valueLength = 1;
        return *this;
    }
    if (!std::isfinite(pHat)) {
        // No finite power to raise to: reported and zero, like any mantissa that is not finite.
        readableValue = std::numeric_limits<float>::quiet_NaN();
        ConvertMaximum();
        return *this;
    }
    // 2.
    const float m0 = readableValue;
    // 3. One integer digit in the mantissa (exactly 1 becomes 10).
    const int64_t length = valueLength;
    const float a = readableValue / FloatMath::Pow10F(static_cast<float>(length - 1));
    if (a == 1) {
        readableValue = 10;
        pow = FloatMath::SatAdd(pow, length - 2);
    } else {
        readableValue = a;
        pow = FloatMath::SatAdd(pow, length - 1);
    }
    const int P = pow;
    // 4. The whole part of the exponent multiplies the power; the rest of it is owed in b.
    float h = std::fabs(pHat);
    const float n = std::trunc(h);
    pow = FloatMath::TruncSat<int32_t>(static_cast<double>(n) * P);
    float b = (h - n) * static_cast<float>(P);
    // 5. Fourth powers consume the exponent a quarter at a time; the mantissa stays small.
    while (h > 1) {
        readableValue = FloatMath::PowF(readableValue, 4);
        h = h * 0.25f;
        while (readableValue > 100000 && std::isfinite(readableValue)) {
            readableValue /= 10;
            b += h;
        }
    }
    // 6.
    pow = FloatMath::SatAdd(pow, FloatMath::TruncSat<int64_t>(std::trunc(b)));
    if (h > 0) readableValue = FloatMath::PowF(readableValue, h);
    // 7.
    const float f = b - std::trunc(b);
    if (f != 0) readableValue *= FloatMath::Pow10F(f);
    // 8.
    ConvertMaximum();
    // 9. A negative exponent: one over the result.
    if (pHat < 0) {
        BigNumberAlpha quotient(1.0f);
        quotient.Divide(*this);
        readableValue = quotient.readableValue;
        pow = quotient.pow;
    }
    // 10. The sign of a negative base.
    if (m0 < 0) readableValue *= FloatMath::PowF(-1.0f, n);
    // 11.
    ConvertMaximum();
    return *this;
}

BigNumberAlpha& BigNumberAlpha::Sqrt() {
    if (pow % 2 != 0) {
        readableValue *= 10;
        pow -= 1;
    }
    readableValue = std::sqrt(readableValue);
    pow /= 2;
    ConvertMaximum();
    return *this;
}

BigNumberAlpha BigNumberAlpha::Mod(const BigNumberAlpha& pNumber) const {
    // 1. The smaller number is its own remainder.
    if (CompareTo(pNumber) < 0) return *this;
    // 2. The fraction of the quotient's mantissa, times the divisor (as the division left it).
    BigNumberAlpha divisor(pNumber);
    BigNumberAlpha quotient(*this);
    quotient.Divide(divisor);
    const float q = quotient.readableValue;
    BigNumberAlpha result(q - std::trunc(q));
    result.Multiply(divisor);
    return result;
}

BigNumberAlpha BigNumberAlpha::Pow(const BigNumberAlpha& pLeft, float pRight) {
    BigNumberAlpha result(pLeft);
    result.Pow(pRight);
    return result;
}

BigNumberAlpha BigNumberAlpha::Pow(float pLeft, float pRight) {
    BigNumberAlpha result(pLeft);
    result.Pow(pRight);
    return result;
}

BigNumberAlpha BigNumberAlpha::Sqrt(const BigNumberAlpha& pNumber) {
    BigNumberAlpha result(pNumber);
    result.Sqrt();
    return result;
}

BigNumberAlpha BigNumberAlpha::Lg(const BigNumberAlpha& pLeft, float pRight) {
    if (pRight == 1) {
        Platform::Log::Error("Infinity");
        return BigNumberAlpha();
    }
    double value = FloatMath::LogF(pLeft.readableValue, pRight);
    if (pLeft.pow >= 1) {
        // The logarithm of 10^pow; beyond 10^38 (no float) it is pow times that of 10.
        const float ofPower =
            pLeft.pow <= 38
                ? FloatMath::LogF(FloatMath::Pow10F(static_cast<float>(pLeft.pow)), pRight)
                : static_cast<float>(pLeft.pow * std::log(10.0) /
                                     std::log(static_cast<double>(pRight)));
        value += static_cast<double>(ofPower);
    }
    return BigNumberAlpha(value);
}

BigNumberAlpha BigNumberAlpha::Random(const BigNumberAlpha& p1, const BigNumberAlpha& p2) {
    const bool firstIsSmaller = p1.CompareTo(p2) <= 0;
    BigNumberAlpha lo(firstIsSmaller ? p1 : p2);
    BigNumberAlpha ratio(firstIsSmaller ? p2 : p1);
    ratio.Divide(lo);
    const float r = Platform::Random::Range(0.0f, ratio.readableValue);
    // A ratio of 10^12 and more keeps its power, so the draw still reaches the greater number.
    BigNumberAlpha result(lo);
    result.Multiply(BigNumberAlpha(r, ratio.pow));
    return result;
}

BigNumberAlpha BigNumberAlpha::AA(int32_t pBase) {
    BigNumberAlpha result = Ten();
    result.Pow(10);
    result.Multiply(pBase);
    return result;
}

// --- Operators ---

BigNumberAlpha operator+(const BigNumberAlpha& l, const BigNumberAlpha& r) {
    return BigNumberAlpha(l).Add(r);
}
BigNumberAlpha operator+(const BigNumberAlpha& l, float r) {
    return BigNumberAlpha(l).Add(r);
}
BigNumberAlpha operator+(float l, const BigNumberAlpha& r) {
    return BigNumberAlpha(r).Add(l);
}
BigNumberAlpha operator-(const BigNumberAlpha& l, const BigNumberAlpha& r) {
    return BigNumberAlpha(l).Subtract(r);
}
BigNumberAlpha operator-(const BigNumberAlpha& l, float r) {
    return BigNumberAlpha(l).Subtract(r);
}
BigNumberAlpha operator-(float l, const BigNumberAlpha& r) {
    return BigNumberAlpha(l).Subtract(r);
}
BigNumberAlpha operator*(const BigNumberAlpha& l, const BigNumberAlpha& r) {
    return BigNumberAlpha(l).Multiply(r);
}
BigNumberAlpha operator*(const BigNumberAlpha& l, float r) {
    return BigNumberAlpha(l).Multiply(r);
}
BigNumberAlpha operator*(float l, const BigNumberAlpha& r) {
    return BigNumberAlpha(r).Multiply(l);
}
BigNumberAlpha operator/(const BigNumberAlpha& l, BigNumberAlpha r) {
    return BigNumberAlpha(l).Divide(r);
}
BigNumberAlpha operator/(const BigNumberAlpha& l, float r) {
    return BigNumberAlpha(l).Divide(r);
}
BigNumberAlpha operator/(float l, BigNumberAlpha r) {
    return BigNumberAlpha(l).Divide(r);
}
BigNumberAlpha operator%(const BigNumberAlpha& l, const BigNumberAlpha& r) {
    return l.Mod(r);
}
BigNumberAlpha operator%(const BigNumberAlpha& l, float r) {
    return l.Mod(BigNumberAlpha(r));
}

}  // namespace Kolvar
