#pragma once
// The platform's number texts, exact and independent of the process locale ("." always):
// the forms the level file, the editor's fields and the big-number texts are written in.

#include <string>

namespace Kolvar {

class NumberFormat {
  public:
    // General float text: at most 7 significant digits, no trailing zeros, no point for whole
    // values; fixed notation while the decimal exponent e satisfies -5 < e < 7, otherwise
    // exponent form with a sign and at least two digits (1E-05, 1.234568E+07). Rounds the exact
    // binary value half to even. NaN is "NaN", infinities "Infinity" and "-Infinity".
    static std::string FloatGeneral(float value);
};

}  // namespace Kolvar
