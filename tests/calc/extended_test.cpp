/*
 * Checks the portable extended arithmetic against bit patterns worked out by hand, from widening
 * and the basic operations to rounding back, the 128-bit product and scaling by powers of ten. The
 * first argument of Extended holds the sign in its top bit and an exponent biased by 0x3FFF below
 * it; the second is the significand, with its leading one stored in bit 63. RoundToDouble gives an
 * optional, empty on overflow, so comparing it with a double also checks that a value is there.
 */
#include "extended.h"
#include "pow10.h"
#include "wide_arithmetic.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using calc::Extended;

TEST(Extended, WidensDoublesExactly) {
    // The last value is 24 times the smallest subnormal, so a subnormal with more than one
    // significant bit is tried too.
    for (const double value : {1.0, -2.5, 0.1, 1e308, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(), -0x1.8p-1070}) {
        EXPECT_EQ(calc::RoundToDouble(Extended::FromDouble(value)), value);
    }
    EXPECT_EQ(Extended::FromDouble(1.0), Extended(0x3FFF, 0x8000'0000'0000'0000U));
    // The double nearest 0.1 is 0x1.999999999999Ap-4. Its 53 bits move to the top of the 64 and
    // the low 11 stay zero; the exponent is 0x3FFF - 4.
    EXPECT_EQ(Extended::FromDouble(0.1), Extended(0x3FFB, 0xCCCC'CCCC'CCCC'D000U));
    // The magnitude 2^63 has no positive int64 counterpart; the exponent is 0x3FFF + 63 with the
    // sign bit set.
    EXPECT_EQ(Extended::FromInt64(INT64_MIN), Extended(0xC03E, 0x8000'0000'0000'0000U));
}

TEST(Extended, RoundsEveryOperationOnceToSixtyFourBits) {
    const Extended one = Extended::FromUint64(1);
    const Extended three = Extended::FromUint64(3);
    // 1/3 to 64 bits: 0xAAAA...AAAB × 2^-65 (the remainder is 2/3 of an ulp, so up).
    EXPECT_EQ(one / three, Extended(0x3FFD, 0xAAAA'AAAA'AAAA'AAABU));
    // 2^64 - 1 is exact; adding one carries into a new exponent.
    const Extended allOnes = Extended::FromUint64(~std::uint64_t{0});
    EXPECT_EQ(allOnes + one, Extended(0x403F, 0x8000'0000'0000'0000U));
    // 2^64 + 1 is a tie between 2^64 and 2^64 + 2: to even, down.
    const Extended twoTo64 = allOnes + one;
    EXPECT_EQ(twoTo64 + one, twoTo64);
    // Values here are 2 apart, so 2^64 + 3 is a tie as well; the even significand is now the upper
    // one, 2^64 + 4.
    EXPECT_EQ(twoTo64 + three, Extended(0x403F, 0x8000'0000'0000'0002U));
    // x - x is +0; -0 + -0 is -0.
    EXPECT_EQ((three + (-three)).SignExponent(), 0);
    EXPECT_EQ((-Extended{} + -Extended{}).SignExponent(), 0x8000);
}

TEST(Extended, OverflowsToInfinityAndUnderflowsToDenormals) {
    const Extended largest(0x7FFE, ~std::uint64_t{0});
    EXPECT_TRUE((largest * Extended::FromUint64(2)).IsInfinite());
    EXPECT_TRUE((largest + largest).IsInfinite());
    const Extended smallestNormal(0x0001, 0x8000'0000'0000'0000U);
    // Exponent field 0 has the same scale as field 1, so halving only shifts the significand right
    // by one.
    EXPECT_EQ(smallestNormal / Extended::FromUint64(2), Extended(0x0000, 0x4000'0000'0000'0000U));
    EXPECT_TRUE((Extended(0x0000, 1) / Extended::FromUint64(3)).IsZero());
}

TEST(Extended, RoundsToDoubleWithTheOverflowThreshold) {
    // Largest double, then the first value that rounds beyond it: 2^1024 - 2^970.
    EXPECT_EQ(calc::RoundToDouble(Extended(0x43FE, 0xFFFF'FFFF'FFFF'FBFFU)),
              std::numeric_limits<double>::max());
    // The 11 dropped bits are 0x400, exactly half, and the last kept bit is odd, so the tie goes
    // up to 2^1024.
    EXPECT_FALSE(calc::RoundToDouble(Extended(0x43FE, 0xFFFF'FFFF'FFFF'FC00U)).has_value());
    EXPECT_FALSE(calc::RoundToDouble(Extended::Infinity(true)).has_value());
    // Half the smallest subnormal is a tie: to even, zero; a bit more goes up.
    EXPECT_EQ(calc::RoundToDouble(Extended(0x3BCC, 0x8000'0000'0000'0000U)), 0.0);
    EXPECT_EQ(calc::RoundToDouble(Extended(0x3BCC, 0x8000'0000'0000'0001U)),
              std::numeric_limits<double>::denorm_min());
}

TEST(Extended, RoundsToIntegersTiesToEven) {
    EXPECT_EQ(calc::RoundToUint64(Extended::FromDouble(2.5)), 2U);
    EXPECT_EQ(calc::RoundToUint64(Extended::FromDouble(3.5)), 4U);
    EXPECT_EQ(calc::RoundToUint64(Extended::FromDouble(0.5)), 0U);
    EXPECT_EQ(calc::RoundToUint64(Extended::FromDouble(0.75)), 1U);
    EXPECT_EQ(calc::RoundToUint64(Extended::FromUint64(~std::uint64_t{0})), ~std::uint64_t{0});
}

TEST(WideArithmetic, BothWaysOfMultiplyingAgree) {
    // The build uses the compiler's 128-bit product where it has one; the portable one must give
    // the same words wherever it is used instead.
    std::mt19937_64 random(0x5EED'3232U);
    for (int i = 0; i < 100'000; ++i) {
        // The random shift varies the operands' lengths; unshifted ones would hardly ever leave
        // the high word empty.
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        EXPECT_EQ(calc::wide::MultiplyByHalves(a, b), calc::wide::Multiply(a, b)) << a << " " << b;
    }
    constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
    // (2^64 - 1)^2 is 2^128 - 2^65 + 1: high word 2^64 - 2, low word 1.
    static_assert(calc::wide::MultiplyByHalves(kAllOnes, kAllOnes) ==
                  calc::wide::U128{kAllOnes - 1, 1});
}

TEST(PowerOfTenScaling, UsesTheStepsAndTheirRoundings) {
    const Extended one = Extended::FromUint64(1);
    // 5^27 fits in 63 bits, so 10^27 is exact and neither side rounds.
    EXPECT_EQ(calc::ScaleByPowerOfTen(one, 27), Extended::FromUint64(1'000'000'000'000'000'000U) *
                                                    Extended::FromUint64(1'000'000'000U));
    EXPECT_EQ(calc::RoundToDouble(calc::ScaleByPowerOfTen(one, 308)), 1e308);
    EXPECT_EQ(calc::RoundToDouble(calc::ScaleByPowerOfTen(one, -308)), 1e-308);
    EXPECT_TRUE(calc::ScaleByPowerOfTen(one, 4933).IsInfinite());
    EXPECT_FALSE(calc::ScaleByPowerOfTen(one, 4932).IsInfinite());
    EXPECT_TRUE(calc::ScaleByPowerOfTen(one, -5120).IsZero());
    EXPECT_TRUE(calc::ScaleByPowerOfTen(one, 6000).IsInfinite());
    // Zero stays zero although 10^6000 is beyond the range; zero times infinity would be a NaN.
    EXPECT_TRUE(calc::ScaleByPowerOfTen(Extended{}, 6000).IsZero());
}

} // namespace
