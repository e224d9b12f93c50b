// Differential test: the portable extended arithmetic against the x87 unit of the build
// machine, on seeded random operands chosen to land on the hard cases (exact halfway points,
// carries out of the significand, results near the overflow threshold, extended denormals and
// double subnormals). Every result must match to the bit.

#include "extended.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sstream>

namespace {

using calc::Extended;

constexpr int kPairsPerOperation = 1'000'000;
constexpr bool kHasX87 = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

// The x87 layout: the 64-bit significand, then the 16-bit sign and exponent (little endian).
long double ToLongDouble(Extended value) {
    long double result = 0;
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signExponent = value.SignExponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

Extended FromLongDouble(long double value) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return {signExponent, significand};
}

std::string Describe(Extended value) {
    std::ostringstream out;
    out << std::hex << "{0x" << value.SignExponent() << ", 0x" << value.Significand() << "}";
    return out.str();
}

bool SameBits(Extended a, Extended b) {
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

// Random operands. Significands are drawn from shapes that produce exact halfway results and
// long carries (few set bits, runs of ones, small integers shifted to the top) as well as
// uniformly random ones; exponents from the whole range or a narrow band around a centre.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Significand() {
        const std::uint64_t top = std::uint64_t{1} << 63;
        switch (Below(6)) {
        case 0: // a short integer: products and quotients of these hit ties exactly
            return (Below(1U << 20) | 1U) << 43 | top;
        case 1: // a run of ones: adding one ulp carries through all of them
            return ~std::uint64_t{0} << Below(40);
        case 2: // the top bit and one or two more
            return top | (std::uint64_t{1} << Below(63)) | (std::uint64_t{1} << Below(63));
        case 3: // all ones but the last few bits random
            return ~std::uint64_t{0} ^ Below(256);
        default:
            return random_() | top;
        }
    }

    std::int32_t ExponentNear(std::int32_t centre, std::int32_t spread) {
        return centre - spread + static_cast<std::int32_t>(Below(2U * spread + 1));
    }

    Extended Make(std::int32_t biasedExponent) {
        const bool negative = Below(2) == 1;
        std::uint64_t significand = Significand();
        if (biasedExponent <= 0) {
            // Denormal operands: shift the significand down into field 0.
            const std::int32_t shift = 1 - biasedExponent;
            significand = shift >= 64 ? 1 : std::max<std::uint64_t>(significand >> shift, 1);
            biasedExponent = 0;
        }
        biasedExponent = std::min(biasedExponent, 0x7FFE);
        return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent), significand};
    }

    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }

private:
    std::mt19937_64 random_;
};

enum class Operation { Multiply, Divide, Add };

// Picks the exponents of a pair so that the result lands in the interesting places.
std::pair<Extended, Extended> MakePair(OperandSource& source, Operation operation) {
    constexpr std::int32_t kBias = Extended::kBias;
    const std::uint64_t scenario = source.Below(5);
    std::int32_t ea = 0;
    std::int32_t eb = 0;
    switch (scenario) {
    case 0: // ordinary magnitudes
        ea = source.ExponentNear(kBias, 70);
        eb = source.ExponentNear(kBias, 70);
        break;
    case 1: // results near the top of the range
        ea = source.ExponentNear(operation == Operation::Add ? 0x7FFE : kBias + 8191, 3);
        eb = operation == Operation::Divide
                 ? source.ExponentNear(kBias - 8192, 3)
                 : source.ExponentNear(operation == Operation::Add ? 0x7FFE : kBias + 8192, 3);
        break;
    case 2: // results near and below the bottom of the range: extended denormals
        ea = source.ExponentNear(operation == Operation::Add ? 1 : kBias - 8191, 70);
        eb = operation == Operation::Divide
                 ? source.ExponentNear(kBias + 8191, 70)
                 : source.ExponentNear(operation == Operation::Add ? 1 : kBias - 8191, 70);
        break;
    case 3: // additions with cancellation or far-apart exponents
        ea = source.ExponentNear(kBias, 2);
        eb = source.ExponentNear(kBias, source.Below(2) == 0 ? 2 : 130);
        break;
    default: // anywhere
        ea = static_cast<std::int32_t>(source.Below(0x7FFF));
        eb = static_cast<std::int32_t>(source.Below(0x7FFF));
        break;
    }
    Extended a = source.Make(ea);
    Extended b = source.Make(eb);
    if (operation == Operation::Divide && b.IsZero()) {
        b = Extended::FromUint64(3);
    }
    return {a, b};
}

class AgainstX87 : public ::testing::TestWithParam<Operation> {
protected:
    void SetUp() override {
        if (!kHasX87) {
            GTEST_SKIP() << "long double is not the 80-bit extended format here";
        }
    }
};

TEST_P(AgainstX87, EveryResultMatchesToTheBit) {
    const Operation operation = GetParam();
    OperandSource source(0x5EED'0000U + static_cast<std::uint64_t>(operation));
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        const auto [a, b] = MakePair(source, operation);
        const long double x = ToLongDouble(a);
        const long double y = ToLongDouble(b);
        Extended ours;
        long double theirs = 0;
        switch (operation) {
        case Operation::Multiply:
            ours = a * b;
            theirs = x * y;
            break;
        case Operation::Divide:
            ours = a / b;
            theirs = x / y;
            break;
        case Operation::Add:
            ours = a + b;
            theirs = x + y;
            break;
        }
        if (!SameBits(ours, FromLongDouble(theirs)) && ++mismatches <= 10) {
            ADD_FAILURE() << Describe(a) << " op " << Describe(b) << ": ours " << Describe(ours)
                          << ", x87 " << Describe(FromLongDouble(theirs));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, AgainstX87,
                         ::testing::Values(Operation::Multiply, Operation::Divide, Operation::Add),
                         [](const auto& info) {
                             switch (info.param) {
                             case Operation::Multiply:
                                 return "Multiply";
                             case Operation::Divide:
                                 return "Divide";
                             default:
                                 return "Add";
                             }
                         });

TEST(RoundToDoubleAgainstX87, EveryResultMatchesToTheBit) {
    if (!kHasX87) {
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    }
    OperandSource source(0x5EED'D0B1U);
    constexpr std::int32_t kBias = Extended::kBias;
    int mismatches = 0;
    for (int i = 0; i < kPairsPerOperation; ++i) {
        std::int32_t exponent = 0;
        switch (source.Below(4)) {
        case 0: // near the overflow threshold 2^1024 - 2^970
            exponent = source.ExponentNear(kBias + 1023, 2);
            break;
        case 1: // double subnormals, and just below them
            exponent = source.ExponentNear(kBias - 1050, 30);
            break;
        case 2: // ordinary doubles
            exponent = source.ExponentNear(kBias, 300);
            break;
        default: // anywhere, denormals included
            exponent = static_cast<std::int32_t>(source.Below(0x7FFF)) - 40;
            break;
        }
        Extended value = source.Make(exponent);
        if (source.Below(8) == 0) {
            // Exactly halfway between two doubles (or two subnormals): 11 or more bits dropped.
            const std::uint32_t dropped = 11 + static_cast<std::uint32_t>(source.Below(50));
            const std::uint64_t keep = ~((std::uint64_t{1} << dropped) - 1);
            value = {value.SignExponent(),
                     ((value.Significand() & keep) | (std::uint64_t{1} << (dropped - 1))) |
                         (value.Significand() & (std::uint64_t{1} << 63))};
        }
        const std::optional<double> ours = calc::RoundToDouble(value);
        const double theirs = static_cast<double>(ToLongDouble(value));
        const bool theirsOverflow = theirs == HUGE_VAL || theirs == -HUGE_VAL;
        const bool match = ours ? (!theirsOverflow && std::bit_cast<std::uint64_t>(*ours) ==
                                                          std::bit_cast<std::uint64_t>(theirs))
                                : theirsOverflow;
        if (!match && ++mismatches <= 10) {
            ADD_FAILURE() << Describe(value) << ": ours " << (ours ? *ours : HUGE_VAL) << ", x87 "
                          << theirs;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
