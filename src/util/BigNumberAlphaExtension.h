#pragma once
// BigNumberAlphaExtension: conversions of plain numbers to big numbers.

#include "util/BigNumberAlpha.h"

namespace Kolvar {

class BigNumberAlphaExtension {
  public:
    // The float as a big number, the same as the float constructor.
    static BigNumberAlpha ToBigNumber(float pNumber) { return BigNumberAlpha(pNumber); }
};

}  // namespace Kolvar
