// Big numbers under many random values: construction, arithmetic and the text forms always end,
// never crash, and leave every result in normal form. Run under the sanitizers as well.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "util/BigNumberAlpha.h"
#include "util/LogCapture.h"

using Kolvar::BigNumberAlpha;

namespace {

class BigNumberFuzz : public KolvarTest::LogCapture {
  protected:
    // The seed is fixed and GoogleTest builds a new fixture for each test, so a failing round
    // comes back on the next run. The helpers share this one stream: an extra draw changes the
    // values after it.
    std::mt19937_64 rng{20240611};

    int64_t Between(int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    }
    // Any float at all, NaN, infinities and subnormals included.
    float AnyFloat() { return std::bit_cast<float>(static_cast<uint32_t>(rng())); }
    // Floats with a decimal exponent the game would meet.
    float PlainFloat() {
        // The largest product is 10 * 10^30, well inside a float, so these values are finite,
        // unlike some from AnyFloat.
        const float mantissa = std::uniform_real_distribution<float>(-10, 10)(rng);
        return mantissa * std::pow(10.0f, static_cast<float>(Between(-8, 30)));
    }
    std::string Text() {
        static const char kChars[] = "0123456789..EEe-+KMBTabxz ";
        std::string t;
        const int64_t length = Between(0, 24);
        // sizeof counts the closing zero after the 26 characters, so the last index is 27 - 2 =
        // 25; Between includes both ends.
        for (int64_t i = 0; i < length; ++i)
            t += kChars[Between(0, sizeof kChars - 2)];
        return t;
    }
    BigNumberAlpha AnyNumber() {
        switch (Between(0, 7)) {
            case 0:
                return BigNumberAlpha(AnyFloat());
            case 1:
                return BigNumberAlpha(std::bit_cast<double>(rng()));
            case 2:
                return BigNumberAlpha(PlainFloat(), static_cast<int>(Between(-60, 400)));
            case 3:
                return BigNumberAlpha(static_cast<int32_t>(rng()));
            case 4:
                return BigNumberAlpha(static_cast<int64_t>(rng()));
            case 5:
                // No try surrounds this call: ToBigNumber must accept whatever text it is given.
                return BigNumberAlpha::ToBigNumber(Text());
            case 6:
                // Random text is often no number, and the constructor reports that by throwing.
                // These two exceptions are replaced by a plain number so that the round goes on;
                // another type would fail the test.
                try {
                    return BigNumberAlpha(Text());
                } catch (const std::invalid_argument&) {
                    return BigNumberAlpha(PlainFloat());
                } catch (const std::out_of_range&) {
                    return BigNumberAlpha(PlainFloat());
                }
            default:
                return BigNumberAlpha(PlainFloat());
        }
    }

    static void ExpectNormal(const BigNumberAlpha& n, const char* what) {
        // A failed ASSERT leaves this function but not the test that called it, so the loops ask
        // HasFatalFailure before they go on.
        ASSERT_TRUE(std::isfinite(n.readableValue)) << what;
        ASSERT_GE(n.pow, 0) << what;
        ASSERT_EQ(n.valueLength, BigNumberAlpha::GetLength(n.readableValue)) << what;
        if (n.readableValue == 0) {
            ASSERT_EQ(n.pow, 0) << what;
        }
        // With a power, the mantissa must fill its twelve digits. Power 0 is left out because a
        // number such as 5 has no digits to draw on, and INT_MAX because a saturated power cannot
        // take up more digits, as in the last row of the construction table.
        if (n.pow > 0 && n.pow < INT_MAX) {
            ASSERT_GE(std::fabs(n.readableValue), BigNumberAlpha::MAX_READ_VALUE / 10) << what;
            ASSERT_LE(std::fabs(n.readableValue), BigNumberAlpha::MAX_READ_VALUE) << what;
        }
    }

    // Text forms and conversions. All digits, and units of one letter repeated, grow with the
    // power: they are written for powers a text can reasonably hold.
    static void WriteOut(const BigNumberAlpha& n) {
        (void)n.GetNotationString();
        if (n.pow < 400) {
            (void)BigNumberAlpha::ToBigNumber(n.GetKKKString());
            (void)n.GetKKKUnit();
            (void)n.GetString(true);
            (void)n.GetString(false);
            (void)n.ToInt();
            (void)n.ToLong();
            (void)n.ToFloat();
        }
    }
};

TEST_F(BigNumberFuzz, RandomValuesThroughEveryOperation) {
    for (int round = 0; round < 6000; ++round) {
        const BigNumberAlpha a = AnyNumber();
        const BigNumberAlpha b = AnyNumber();
        // The operands are checked first, so that a broken constructor is not blamed on the
        // arithmetic.
        ExpectNormal(a, "construction");
        ExpectNormal(b, "construction");
        const float f = Between(0, 3) == 0 ? AnyFloat() : PlainFloat();
        const float exponent =
            Between(0, 3) == 0 ? AnyFloat() : std::uniform_real_distribution<float>(-40, 40)(rng);
        const BigNumberAlpha results[] = {
            a + b,
            a - b,
            a * b,
            a / b,
            a % b,
            a + f,
            f - a,
            a * f,
            f / a,
            a % f,
            BigNumberAlpha::Pow(a, exponent),
            BigNumberAlpha::Sqrt(a),
            BigNumberAlpha::Lg(a, std::uniform_real_distribution<float>(0, 20)(rng)),
            BigNumberAlpha::Random(a, b),
            BigNumberAlpha::AA(static_cast<int32_t>(rng())),
        };
        for (const BigNumberAlpha& r : results) {
            ExpectNormal(r, "result");
            WriteOut(r);
        }
        WriteOut(a);
        (void)a.CompareTo(b);
        (void)a.CompareTo(f);
        // Zero divisors and values that are not finite are normal here, so messages are dropped
        // and not checked.
        errors.clear();
        if (HasFatalFailure()) return;
    }
}

TEST_F(BigNumberFuzz, FieldsSetToAnythingStillEnd) {
    for (int round = 0; round < 20000; ++round) {
        BigNumberAlpha n;
        n.readableValue = AnyFloat();
        n.pow = static_cast<int>(Between(INT_MIN, INT_MAX));
        n.valueLength = static_cast<int>(Between(-400, 400));
        BigNumberAlpha copy = n;
        (void)n.GetNotationString();
        (void)n.CompareTo(AnyFloat());
        BigNumberAlpha other = n;
        n.ConvertMaximum(other);
        // The results in copy are not checked; the calls just have to end although power, length
        // and mantissa need not fit together. copy is set back to the raw fields of n between
        // them.
        copy.Pow(std::uniform_real_distribution<float>(-5, 5)(rng));
        copy = n;
        copy.Multiply(n);
        copy = n;
        copy.Add(n).Sqrt();
        // Whatever the fields held, a negative power and a wrong length included, one
        // normalisation must restore normal form.
        n.ConvertMaximum();
        ExpectNormal(n, "normalised");
        if (HasFatalFailure()) return;
    }
}

}  // namespace
