#pragma once

// The 80-bit extended floating-point format, in portable C++.
//
// A value is a sign, a 15-bit biased exponent and a 64-bit significand whose top bit is the
// explicit integer bit, exactly as the x87 stores it:
//     value = (-1)^sign × significand × 2^(exponent - 16383 - 63)
// Exponent field 0 holds zero and the denormals (integer bit clear); 0x7FFF holds infinity.
//
// Every operation rounds its exact result once to a 64-bit significand, to nearest with ties
// to even, within the 15-bit exponent range; a result beyond the range becomes infinity,
// one below it a denormal or zero. The arithmetic is done on 64-bit integers rather than on
// long double, which is 64 bits wide on some compilers and 128 on others: this way every
// platform gives the same bits.
//
// There is no NaN. An operation with an infinite operand gives infinity (callers stop at the
// first infinity, which they treat as overflow); dividing by zero is not defined.

#include <cstdint>
#include <optional>

namespace calc {

class Extended {
public:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::int32_t kBias = 16383;
    static constexpr std::uint16_t kInfiniteExponent = 0x7FFF;

    constexpr Extended() noexcept = default; // +0
    // The two fields in the order of the format. A swapped call narrows 64 bits to 16, which
    // the brace initialisation the code uses refuses to compile.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    constexpr Extended(std::uint16_t signExponent, std::uint64_t significand) noexcept
        : signExponent_(signExponent), significand_(significand) {}

    // Exact: every double and every 64-bit integer is an extended value.
    [[nodiscard]] static Extended FromDouble(double value) noexcept;
    [[nodiscard]] static Extended FromInt64(std::int64_t value) noexcept;
    [[nodiscard]] static Extended FromUint64(std::uint64_t value) noexcept;
    [[nodiscard]] static constexpr Extended Infinity(bool negative) noexcept {
        return {static_cast<std::uint16_t>((negative ? kSignBit : 0) | kInfiniteExponent),
                std::uint64_t{1} << 63};
    }

    [[nodiscard]] constexpr std::uint16_t SignExponent() const noexcept { return signExponent_; }
    [[nodiscard]] constexpr std::uint64_t Significand() const noexcept { return significand_; }
    [[nodiscard]] constexpr bool IsNegative() const noexcept {
        return (signExponent_ & kSignBit) != 0;
    }
    [[nodiscard]] constexpr bool IsZero() const noexcept {
        return (signExponent_ & kExponentMask) == 0 && significand_ == 0;
    }
    [[nodiscard]] constexpr bool IsInfinite() const noexcept {
        return (signExponent_ & kExponentMask) == kInfiniteExponent;
    }

    [[nodiscard]] constexpr Extended operator-() const noexcept {
        return {static_cast<std::uint16_t>(signExponent_ ^ kSignBit), significand_};
    }

    friend Extended operator*(Extended a, Extended b) noexcept;
    // Precondition: b is not zero.
    friend Extended operator/(Extended a, Extended b) noexcept;
    friend Extended operator+(Extended a, Extended b) noexcept;

    friend constexpr bool operator==(Extended a, Extended b) noexcept {
        return (a.IsZero() && b.IsZero()) ||
               (a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_);
    }

private:
    std::uint16_t signExponent_ = 0;
    std::uint64_t significand_ = 0;
};

// Rounds to the nearest double, ties to even, with double subnormals and zero below the range.
// Returns nothing when the value does not fit: its magnitude is at least 2^1024 - 2^970, the
// point from which it would round beyond the largest finite double (infinity included).
[[nodiscard]] std::optional<double> RoundToDouble(Extended value) noexcept;

// Rounds to the nearest integer, ties to even.
// Precondition: value is not negative and below 2^64.
[[nodiscard]] std::uint64_t RoundToUint64(Extended value) noexcept;

} // namespace calc
