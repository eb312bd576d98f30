#pragma once
// BigNumberAlpha: the game's number for values far beyond the machine integers, written with
// units that step by powers of a thousand (K, M, B, T, AA, BB, ... ZZ, AAA, ...). A value is a
// single-precision mantissa times a power of ten; all arithmetic is done in single precision on
// the mantissa and in whole numbers on the power.
//
// Normal form (ConvertMaximum): pow >= 0; while pow > 0 the mantissa's magnitude lies between
// MAX_READ_VALUE / 10 and MAX_READ_VALUE (twelve integer digits); zero is 0 with pow 0; and
// valueLength is GetLength(readableValue). Values below about 10^12 are therefore plain floats
// with pow 0.
//
// The type throws nothing of its own: a problem is written to the engine's error log and the
// operation goes on with a fallback value. Powers saturate at the 32-bit limits instead of
// wrapping, and a mantissa that is not finite (NaN, an infinity) becomes 0, reported.
//
// Sections: fields, construction, units, state, normal form, comparison, text forms,
// conversions, arithmetic, operators.

#include <cstdint>
#include <string>
#include <string_view>

namespace Kolvar {

class BigNumberAlpha {
  public:
    // --- Fields (the value is readableValue x 10^pow) ---
    float readableValue = 0;  // the mantissa; carries the sign of the value
    int pow = 0;              // the power of ten
    int valueLength = 1;      // integer digit count of the mantissa, GetLength(readableValue)

    // --- Construction ---
    // Zero (valueLength 1), not normalised.
    BigNumberAlpha() = default;
    // Copies the three fields as they are, not normalised.
    BigNumberAlpha(const BigNumberAlpha&) = default;
    BigNumberAlpha& operator=(const BigNumberAlpha&) = default;
    // The value as a float with pow 0, normalised.
    explicit BigNumberAlpha(int32_t pValue);
    explicit BigNumberAlpha(int64_t pValue);
    explicit BigNumberAlpha(float pValue);
    // A double of more than 12 integer digits keeps its first 12 in the mantissa and the rest
    // in pow; normalised.
    explicit BigNumberAlpha(double pValue);
    // pValue x 10^pPow, normalised.
    BigNumberAlpha(float pValue, int pPow);
    // pValue times the unit's power of ten; the unit is upper-cased first ("aa" is AA).
    BigNumberAlpha(float pValue, std::string_view pKKKUnit);
    // Decimal text: digits with an optional point, an optional upper-case E and a whole power
    // ("1.5E3"); integer parts beyond 12 digits go into pow. An empty or null text is zero. A
    // mantissa of at most 12 integer characters that is not a number throws
    // std::invalid_argument (longer ones log "Could not convert value " and give zero).
    explicit BigNumberAlpha(std::string_view pValue);
    explicit BigNumberAlpha(const char* pValue);
    explicit BigNumberAlpha(const std::string& pValue) : BigNumberAlpha(std::string_view(pValue)) {}

    // New numbers from the matching constructors.
    static BigNumberAlpha Create(int32_t pValue) { return BigNumberAlpha(pValue); }
    static BigNumberAlpha Create(float pValue) { return BigNumberAlpha(pValue); }
    static BigNumberAlpha Create(int64_t pValue) { return BigNumberAlpha(pValue); }
    static BigNumberAlpha Create(std::string_view pValue) { return BigNumberAlpha(pValue); }
    // Fresh numbers of the integers 0, 1, 2, 10 and 100; every call makes a new one.
    static BigNumberAlpha Zero() { return BigNumberAlpha(0); }
    static BigNumberAlpha One() { return BigNumberAlpha(1); }
    static BigNumberAlpha Two() { return BigNumberAlpha(2); }
    static BigNumberAlpha Ten() { return BigNumberAlpha(10); }
    static BigNumberAlpha OneHundred() { return BigNumberAlpha(100); }

    // --- Units ---
    // The power of ten of an upper-case unit: "K" 3, "M" 6, "B" 9, "T" 12, other single
    // characters and the empty text 0; a longer unit 3 x (code of its first character) +
    // 78 x its length - 336 (AA 15, ZZ 90, AAA 93). Case-sensitive: "k" is 0.
    static int GetPowFromUnit(std::string_view pUnit);

    // --- State ---
    // Back to zero (readableValue 0, pow 0, valueLength 1).
    void Clear();
    // True when the value is above zero.
    bool HasValue() const { return readableValue > 0; }
    // Integer digit count of the value (pow + valueLength), for values of 1 or more.
    int Length() const;
    // valueLength = GetLength(readableValue).
    void UpdateValueLength() { valueLength = GetLength(readableValue); }
    // 1 for 0; otherwise floor(log10 |pNumber|) + 1 (0.5 gives 0, 0.05 gives -1). A number
    // that is not finite counts as 1.
    static int GetLength(double pNumber);

    // --- Normal form ---
    // Brings this number into normal form.
    void ConvertMaximum();
    // A second normaliser working on another number: brings its mantissa to at most twelve
    // digits, then takes power into the mantissa while it has fewer; valueLength is left as
    // it was. No other operation uses it.
    void ConvertMaximum(BigNumberAlpha& pAlpha) const;

    // --- Comparison ---
    // The greater power wins whatever the signs; equal powers compare mantissas (1, 0, -1).
    int CompareTo(const BigNumberAlpha& pNumber) const;
    // Against 0: 0 for 0 <= value < 1, 1 for 1 and more, -1 below 0. Otherwise 1 when the
    // mantissa is greater than pNumber, else the comparison with a number made from pNumber.
    int CompareTo(float pNumber) const;
    // CompareTo(pNumber) == 1.
    bool GreaterThan(const BigNumberAlpha& pNumber) const { return CompareTo(pNumber) == 1; }
    // The greater argument itself; a tie gives p2.
    static const BigNumberAlpha& Max(const BigNumberAlpha& p1, const BigNumberAlpha& p2);

    // --- Text forms ---
    // All digits of the value; small values (3 integer digits or fewer) round to whole digits
    // when pStripDecimal is true, else to 2 decimals. A value of more than MAX_WRITTEN_DIGITS
    // integer digits logs "Value has too many digits to write out: " and gives its notation
    // form instead.
    std::string GetString(bool pStripDecimal) const;
    // GetString(true).
    std::string ToString() const { return GetString(true); }
    // Scientific form with "E+": three digits before the point below 10^12 (123.45E+2), one
    // beyond (1.5E+15).
    std::string GetNotationString() const;
    // Three significant digits and a unit (1.23K, 12.3M, 250AA).
    std::string GetKKKString() const;
    // The unit alone; empty below 1000.
    std::string GetKKKUnit() const;
    // The unit of an integer digit count: none up to 3, K, M, B, T, then AA ... ZZ, AAA, ...
    static std::string UnitOfLength(int64_t digitCount);
    // Reads digits with an optional sign, point and unit in either case ("1.5K", "12.5aa").
    static BigNumberAlpha ToBigNumber(std::string_view pKKKNumber);

    // --- Conversions (failures are logged and give the stated fallback) ---
    // Truncated toward zero and saturated; 0 when the float is beyond 2^31 ("Value is too big
    // that can not be Integer!"), 2147483647 when the digits do not fit ("Value is invalid,
    // can not be Integer! " and the digits, or the notation form beyond MAX_WRITTEN_DIGITS).
    int32_t ToInt() const;
    // The value as a float; 0 or the largest float on the same failures as ToInt.
    float ToFloat() const;
    // As ToInt for 64 bits; 0 or 9223372036854775807 on failure.
    int64_t ToLong() const;

    // --- Arithmetic in place (each returns this number) ---
    BigNumberAlpha& Add(const BigNumberAlpha& pNumber);
    BigNumberAlpha& Add(float pValue) { return Add(BigNumberAlpha(pValue)); }
    BigNumberAlpha& Add(int32_t pValue) { return Add(BigNumberAlpha(pValue)); }
    BigNumberAlpha& Subtract(const BigNumberAlpha& pNumber);
    BigNumberAlpha& Subtract(float pValue) { return Subtract(BigNumberAlpha(pValue)); }
    BigNumberAlpha& Subtract(int32_t pValue) { return Subtract(BigNumberAlpha(pValue)); }
    BigNumberAlpha& Multiply(const BigNumberAlpha& pNumber);
    BigNumberAlpha& Multiply(float pValue) { return Multiply(BigNumberAlpha(pValue)); }
    BigNumberAlpha& Multiply(int32_t pValue) { return Multiply(BigNumberAlpha(pValue)); }
    // Divides by pNumber, which is rescaled on the way and normalised afterwards (its value is
    // kept up to single-precision rounding). Dividing by zero logs "Could not divide to Zero!"
    // and keeps this number.
    BigNumberAlpha& Divide(BigNumberAlpha& pNumber);
    BigNumberAlpha& Divide(float pValue);
    BigNumberAlpha& Divide(int32_t pValue);
    // Raises this number to a real exponent.
    BigNumberAlpha& Pow(float pHat);
    // Square root.
    BigNumberAlpha& Sqrt();

    // --- Arithmetic giving new numbers ---
    // The remainder of this number by pNumber (a copy of this number when it is the smaller).
    BigNumberAlpha Mod(const BigNumberAlpha& pNumber) const;
    // pLeft raised to pRight.
    static BigNumberAlpha Pow(const BigNumberAlpha& pLeft, float pRight);
    static BigNumberAlpha Pow(float pLeft, float pRight);
    // The square root of pNumber.
    static BigNumberAlpha Sqrt(const BigNumberAlpha& pNumber);
    // The logarithm of pLeft to the base pRight; base 1 logs "Infinity" and gives zero.
    static BigNumberAlpha Lg(const BigNumberAlpha& pLeft, float pRight);
    // A random number between 0 and the greater of the two.
    static BigNumberAlpha Random(const BigNumberAlpha& p1, const BigNumberAlpha& p2);
    // pBase x 10^10.
    static BigNumberAlpha AA(int32_t pBase);

    // The integer digits the mantissa may hold.
    static constexpr int MAX_READ_LENGTH = 12;
    // "999999999999" as a single-precision float: 999,999,995,904.
    static constexpr float MAX_READ_VALUE = 999999999999.0f;
    // The most integer digits GetString writes out (powers go up to 2^31 - 1).
    static constexpr int MAX_WRITTEN_DIGITS = 10000;

  private:
    // Reads decimal text into this number (the string constructors).
    void ParseText(std::string_view pValue);
    // Replaces a mantissa that is not finite by zero and reports it; true when it did.
    bool ClearIfNotFinite();
};

// --- Operators: each gives a new number and leaves both operands as they are ---
BigNumberAlpha operator+(const BigNumberAlpha& l, const BigNumberAlpha& r);
BigNumberAlpha operator+(const BigNumberAlpha& l, float r);
BigNumberAlpha operator+(float l, const BigNumberAlpha& r);
BigNumberAlpha operator-(const BigNumberAlpha& l, const BigNumberAlpha& r);
BigNumberAlpha operator-(const BigNumberAlpha& l, float r);
BigNumberAlpha operator-(float l, const BigNumberAlpha& r);
BigNumberAlpha operator*(const BigNumberAlpha& l, const BigNumberAlpha& r);
BigNumberAlpha operator*(const BigNumberAlpha& l, float r);
BigNumberAlpha operator*(float l, const BigNumberAlpha& r);
BigNumberAlpha operator/(const BigNumberAlpha& l, BigNumberAlpha r);
BigNumberAlpha operator/(const BigNumberAlpha& l, float r);
BigNumberAlpha operator/(float l, BigNumberAlpha r);
BigNumberAlpha operator%(const BigNumberAlpha& l, const BigNumberAlpha& r);
BigNumberAlpha operator%(const BigNumberAlpha& l, float r);

}  // namespace Kolvar
