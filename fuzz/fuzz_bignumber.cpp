// Big number text on arbitrary input: the decimal string constructor (which may refuse a short
// text that is no number, the way the float parser does) and ToBigNumber (which reads any text
// and never refuses). Whatever they make is in normal form, and every text form and conversion
// of it ends quickly with a bounded text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "util/BigNumberAlpha.h"

using Kolvar::BigNumberAlpha;
using KolvarFuzz::Check;

namespace {

void CheckNormal(const BigNumberAlpha& n, std::string_view text) {
    Check(std::isfinite(n.readableValue), "the mantissa is not finite", text);
    Check(n.pow >= 0, "the power is negative", text);
    Check(n.readableValue != 0 || n.pow == 0, "zero keeps a power", text);
    Check(n.valueLength == BigNumberAlpha::GetLength(n.readableValue), "the digit count is stale",
          text);
    if (n.pow > 0 && n.pow < INT32_MAX)
        Check(std::fabs(n.readableValue) >= BigNumberAlpha::MAX_READ_VALUE / 10 &&
                  std::fabs(n.readableValue) <= BigNumberAlpha::MAX_READ_VALUE,
              "a number with a power has no twelve-digit mantissa", text);
}

void WriteOut(const BigNumberAlpha& n, std::string_view text) {
    CheckNormal(n, text);
    (void)n.GetString(true);
    (void)n.GetString(false);
    (void)n.GetNotationString();
    const std::string kkk = n.GetKKKString();
    (void)n.GetKKKUnit();
    (void)n.ToInt();
    (void)n.ToLong();
    (void)n.ToFloat();
    // The short form reads back as a number in normal form.
    CheckNormal(BigNumberAlpha::ToBigNumber(kkk), kkk);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KolvarFuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = KolvarFuzz::Text(data, size);
    try {
        WriteOut(BigNumberAlpha(text), text);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    WriteOut(BigNumberAlpha::ToBigNumber(text), text);
    return 0;
}
