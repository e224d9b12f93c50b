#include "extended.h"

#include "bit_cast.h"
#include "wide_arithmetic.h"

#include <bit>
#include <cstring>

namespace calc {

namespace {

using wide::U128;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63; // one half, as the word below the ulp

// Whether `bits`, the kept bits in `hi` and those below its last place in `lo` (jammed), round
// up to the nearest kept value, ties to the even one.
constexpr bool RoundsUp(U128 bits) noexcept {
    return bits.lo > kHalf || (bits.lo == kHalf && (bits.hi & 1) != 0);
}

// A finite nonzero value with its significand normalised (integer bit set). For denormals the
// exponent goes below 1, which the packed form cannot hold but the arithmetic can.
struct Unpacked {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;
};

Unpacked Unpack(Extended value) noexcept {
    const std::int32_t field = value.SignExponent() & Extended::kExponentMask;
    std::uint64_t significand = value.Significand();
    std::int32_t exponent = field == 0 ? 1 : field; // denormals share the exponent of 2^-16382
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
    return {value.IsNegative(), exponent, significand};
}

std::uint16_t SignBit(bool negative) noexcept {
    return negative ? Extended::kSignBit : 0;
}

// Rounds (hi:lo) × 2^(exponent - 16383 - 127) to an extended value, where `hi` carries the
// integer bit at bit 63 and `lo` the bits below the last kept one, jammed.
// Precondition: the top bit of hi is set.
Extended RoundPack(bool negative, std::int32_t exponent, U128 bits) noexcept {
    if (exponent >= Extended::kInfiniteExponent) {
        return Extended::Infinity(negative);
    }
    if (exponent <= 0) {
        // Denormal: the significand gives up one bit for every step below the least exponent.
        bits = wide::ShiftRightJam(
            bits, static_cast<std::uint32_t>(1 - static_cast<std::int64_t>(exponent)));
        exponent = 0;
    }
    std::uint64_t significand = bits.hi;
    if (RoundsUp(bits)) {
        ++significand;
        if (significand == 0) { // carried out of the top: 2^64 is 2^63 one exponent up
            significand = kIntegerBit;
            ++exponent;
            if (exponent >= Extended::kInfiniteExponent) {
                return Extended::Infinity(negative);
            }
        }
    }
    if (exponent == 0 && (significand & kIntegerBit) != 0) {
        exponent = 1; // a denormal that rounded up into the normal range
    }
    return {static_cast<std::uint16_t>(SignBit(negative) | static_cast<std::uint16_t>(exponent)),
            significand};
}

Extended Zero(bool negative) noexcept {
    return {SignBit(negative), 0};
}

} // namespace

Extended Extended::FromUint64(std::uint64_t value) noexcept {
    if (value == 0) {
        return {};
    }
    const int shift = std::countl_zero(value);
    return {static_cast<std::uint16_t>(kBias + 63 - shift), value << shift};
}

Extended Extended::FromInt64(std::int64_t value) noexcept {
    // The magnitude in unsigned arithmetic, so that the most negative value needs no care.
    const auto magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    const Extended result = FromUint64(magnitude);
    return value < 0 ? -result : result;
}

Extended Extended::FromDouble(double value) noexcept {
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        return Infinity(negative);
    }
    if (field == 0) {
        if (fraction == 0) {
            return Zero(negative);
        }
        // Subnormal double: fraction × 2^-1074, normal in the wider exponent range.
        const int shift = std::countl_zero(fraction);
        return {static_cast<std::uint16_t>(SignBit(negative) | (kBias + 63 - 1074 - shift)),
                fraction << shift};
    }
    return {static_cast<std::uint16_t>(SignBit(negative) | (field - 1023 + kBias)),
            (kIntegerBit | (fraction << 11))};
}

Extended operator*(Extended a, Extended b) noexcept {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinite() || b.IsInfinite()) {
        return Extended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) {
        return Zero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // Both significands lie in [2^63, 2^64), so their product lies in [2^126, 2^128): at most
    // one shift puts the integer bit back at the top.
    U128 product = wide::Multiply(x.significand, y.significand);
    std::int32_t exponent = x.exponent + y.exponent - Extended::kBias + 1;
    if ((product.hi & kIntegerBit) == 0) {
        product = wide::ShiftLeft(product, 1);
        --exponent;
    }
    return RoundPack(negative, exponent, product);
}

Extended operator/(Extended a, Extended b) noexcept {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinite() || b.IsInfinite()) {
        return Extended::Infinity(negative);
    }
    if (a.IsZero()) {
        return Zero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // Place the dividend so that the quotient has its integer bit at bit 63: x/y lies in
    // [1, 2) when x >= y, in (1/2, 1) otherwise.
    std::int32_t exponent = x.exponent - y.exponent + Extended::kBias;
    U128 numerator{x.significand >> 1, x.significand << 63};
    if (x.significand < y.significand) {
        numerator = {x.significand, 0};
        --exponent;
    }
    const auto first = wide::Divide(numerator, y.significand);
    // The next 64 quotient bits decide the rounding; a nonzero remainder after them is jammed.
    const auto second = wide::Divide({first.remainder, 0}, y.significand);
    return RoundPack(negative, exponent,
                     {first.quotient, second.quotient | (second.remainder != 0 ? 1U : 0U)});
}

Extended operator+(Extended a, Extended b) noexcept {
    if (a.IsInfinite() || b.IsInfinite()) {
        return Extended::Infinity(a.IsInfinite() ? a.IsNegative() : b.IsNegative());
    }
    if (a.IsZero() && b.IsZero()) {
        // Rounding to nearest: only -0 + -0 is -0.
        return Zero(a.IsNegative() && b.IsNegative());
    }
    if (a.IsZero()) {
        return b;
    }
    if (b.IsZero()) {
        return a;
    }
    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
    }
    const U128 larger{x.significand, 0};
    const U128 smaller = wide::ShiftRightJam({y.significand, 0},
                                             static_cast<std::uint32_t>(x.exponent - y.exponent));
    if (x.negative == y.negative) {
        bool carry = false;
        U128 sum = wide::Add(larger, smaller, carry);
        std::int32_t exponent = x.exponent;
        if (carry) {
            sum = wide::ShiftRightJam(sum, 1);
            sum.hi |= kIntegerBit;
            ++exponent;
        }
        return RoundPack(x.negative, exponent, sum);
    }
    U128 difference = wide::Subtract(larger, smaller);
    if (wide::IsZero(difference)) {
        return {}; // x - x is +0 when rounding to nearest
    }
    // Cancellation: a shift of more than one bit only happens when the operands' exponents
    // differ by at most one, and then nothing was jammed, so the shift is exact.
    const std::uint32_t shift = wide::CountLeadingZeros(difference);
    difference = wide::ShiftLeft(difference, shift);
    return RoundPack(x.negative, x.exponent - static_cast<std::int32_t>(shift), difference);
}

std::optional<double> RoundToDouble(Extended value) noexcept {
    if (value.IsInfinite()) {
        return std::nullopt;
    }
    const std::uint64_t sign = value.IsNegative() ? std::uint64_t{1} << 63 : 0;
    if (value.IsZero()) {
        return BitCast<double>(sign);
    }
    const Unpacked x = Unpack(value);
    const std::int32_t exponent = x.exponent - Extended::kBias; // 2^exponent <= |value|
    if (exponent > 1023) {
        return std::nullopt;
    }
    // Count the significand in units of the double's last place: 2^(exponent - 52) for normal
    // doubles, 2^-1074 for subnormals. Keeping `significand` >> shift and rounding the rest.
    const std::int32_t lastPlace = exponent >= -1022 ? exponent - 52 : -1074;
    const auto shift = static_cast<std::uint32_t>(lastPlace - (exponent - 63));
    const U128 bits = wide::ShiftRightJam({x.significand, 0}, shift);
    std::uint64_t kept = bits.hi;
    if (RoundsUp(bits)) {
        ++kept;
    }
    if (exponent < -1022) {
        // Subnormal: kept counts units of 2^-1074; a carry into 2^52 is exactly the smallest
        // normal double, whose bit pattern is that same integer.
        return BitCast<double>(sign | kept);
    }
    std::int32_t biased = exponent + 1023;
    if (kept == (std::uint64_t{1} << 53)) {
        kept >>= 1;
        ++biased;
    }
    if (biased >= 0x7FF) {
        return std::nullopt;
    }
    return BitCast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) |
                           (kept & ((std::uint64_t{1} << 52) - 1)));
}

std::uint64_t RoundToUint64(Extended value) noexcept {
    if (value.IsZero()) {
        return 0;
    }
    const Unpacked x = Unpack(value);
    const std::int32_t exponent = x.exponent - Extended::kBias;
    if (exponent >= 63) {
        return x.significand; // already an integer: the precondition keeps exponent at 63
    }
    const U128 bits =
        wide::ShiftRightJam({x.significand, 0}, static_cast<std::uint32_t>(63 - exponent));
    std::uint64_t integer = bits.hi;
    if (RoundsUp(bits)) {
        ++integer;
    }
    return integer;
}

} // namespace calc
