#pragma once

// The x87's 80-bit extended floating-point format on 64-bit integers, so that every platform
// gives the same bits (long double is 64 bits wide on some compilers, 128 on others).
//
// A sign, a 15-bit biased exponent and a 64-bit significand with an explicit integer bit:
//     value = (-1)^sign × significand × 2^(exponent - 16383 - 63)
// Exponent field 0 holds zero and the denormals (integer bit clear); 0x7FFF holds infinity.
// Every operation rounds its exact result once, to nearest with ties to even; beyond the range
// it gives infinity, below it a denormal or zero. There is no NaN: an infinite operand gives
// infinity (callers treat the first as overflow); dividing by zero is not defined.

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
    // The fields in the format's order; braces refuse a swapped call (it narrows 64 bits to 16).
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

// Rounds to the nearest double, ties to even, with subnormals and zero below the range. Nothing
// from a magnitude of 2^1024 - 2^970 up (infinity included), which rounds beyond DBL_MAX.
[[nodiscard]] std::optional<double> RoundToDouble(Extended value) noexcept;

// Rounds to the nearest integer, ties to even.
// Precondition: value is not negative and below 2^64.
[[nodiscard]] std::uint64_t RoundToUint64(Extended value) noexcept;

} // namespace calc
