// Money text read back on arbitrary input: GetMoneyValue gives a whole number of 0 or more or
// refuses the text (not a number, beyond 32 bits). What it gives, ConvertMoney writes, and
// that text reads back as the same amount, with or without the sign.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "util/EzText.h"

using Kolvar::EzText;
using KolvarFuzz::Check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KolvarFuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = KolvarFuzz::Text(data, size);
    int32_t value = 0;
    try {
        value = EzText::GetMoneyValue(text);
    } catch (const std::invalid_argument&) {
        return 0;
    } catch (const std::out_of_range&) {
        return 0;
    }
    Check(value >= 0, "money text reads as a negative amount", text);
    for (bool change : {false, true}) {
        const std::string money = EzText::ConvertMoney(value, false, change);
        Check(EzText::GetMoneyValue(money) == value, "money text does not read back", money);
        const std::string shortened = EzText::ConvertMoney(value, true, change);
        if (value < 1000) Check(shortened == money, "an amount below 1000 is shortened", shortened);
    }
    return 0;
}
