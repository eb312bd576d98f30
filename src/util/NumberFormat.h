#pragma once
// The platform's number texts, exact and independent of the process locale ("." always):
// the forms the level file, the editor's fields and the big-number texts are written in, the
// rounding they use, and the parsers that read numbers back.
//
// Sections: writing, rounding, reading.

#include <cstdint>
#include <string>
#include <string_view>

namespace Kolvar {

// Outcome of reading a number from text.
enum class ParseStatus {
    Ok,        // the whole text was a number of the type
    Format,    // the text is not a number of the type
    Overflow,  // a number, but beyond the type's range
};

// A number read from text with its outcome; value is 0 unless status is Ok.
template <class T>
struct ParseResult {
    T value{};
    ParseStatus status = ParseStatus::Format;
    bool ok() const { return status == ParseStatus::Ok; }
};

class NumberFormat {
  public:
    // --- Writing ---
    // General float text: at most 7 significant digits, no trailing zeros, no point for whole
    // values; fixed notation while the decimal exponent e satisfies -5 < e < 7, otherwise
    // exponent form with a sign and at least two digits (1E-05, 1.234568E+07). Rounds the exact
    // binary value half to even. NaN is "NaN", infinities "Infinity" and "-Infinity".
    static std::string FloatGeneral(float value);
    // Whole-number float text: the value taken to 7 significant digits, then rounded to a whole
    // number half away from zero; the integer digits beyond the seventh are written as 0, there
    // is no point, and a value that rounds to 0 gives the empty text (12345678 -> "12345680").
    static std::string FloatWhole(float value);
    // General double text: as FloatGeneral with up to 15 significant digits; fixed notation
    // while -5 < e < 15 (1.5E+15 beyond). Negative zero is written "0".
    static std::string DoubleGeneral(double value);
    // Whole-number double text: as FloatWhole with 15 significant digits; empty for 0.
    static std::string DoubleWhole(double value);

    // --- Rounding ---
    // The value rounded to `decimals` places (0 to 15), half to even, by scaling with 10^decimals,
    // rounding and scaling back in double precision; values of 10^16 and more, NaN and
    // infinities come back unchanged. Throws std::invalid_argument for other place counts.
    static double RoundHalfEven(double value, int decimals);

    // --- Reading ---
    // A decimal float: optional surrounding white space, an optional sign, digits with an
    // optional point, an optional exponent (e or E). Correctly rounded; a magnitude beyond the
    // float range is Overflow, one below it reads as 0.
    static ParseResult<float> ParseFloat(std::string_view text);
    // A decimal 32-bit integer: optional surrounding white space, an optional sign, digits.
    static ParseResult<int32_t> ParseInt32(std::string_view text);
    // A decimal 64-bit integer, read like ParseInt32.
    static ParseResult<int64_t> ParseInt64(std::string_view text);
};

}  // namespace Kolvar
