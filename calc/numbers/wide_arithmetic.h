#pragma once

// Unsigned 128-bit helpers on pairs of 64-bit words for the extended arithmetic: the same
// results on every compiler (a 128-bit integer type serves only for the exact product).

#include <bit>
#include <cstdint>

namespace calc::wide {

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

[[nodiscard]] constexpr bool operator==(U128 a, U128 b) noexcept {
    return a.hi == b.hi && a.lo == b.lo;
}

[[nodiscard]] constexpr bool IsZero(U128 a) noexcept {
    return (a.hi | a.lo) == 0;
}

// The full product of two 64-bit words from four 32 × 32-bit partial products: portable.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a product, the factors commute.
[[nodiscard]] constexpr U128 MultiplyByHalves(std::uint64_t a, std::uint64_t b) noexcept {
    constexpr std::uint64_t kLow = 0xFFFF'FFFFU;
    const std::uint64_t aLo = a & kLow;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & kLow;
    const std::uint64_t bHi = b >> 32;
    const std::uint64_t lolo = aLo * bLo;
    const std::uint64_t hilo = aHi * bLo;
    const std::uint64_t lohi = aLo * bHi;
    const std::uint64_t hihi = aHi * bHi;
    // The middle column cannot overflow: (2^32-1) + 2 × (2^32-1) fits comfortably in 64 bits.
    const std::uint64_t middle = (lolo >> 32) + (hilo & kLow) + (lohi & kLow);
    return {hihi + (hilo >> 32) + (lohi >> 32) + (middle >> 32), (middle << 32) | (lolo & kLow)};
}

// The full product of two 64-bit words: one instruction where the compiler has a 128-bit
// integer type, else the four partial products above; exact either way.
[[nodiscard]] constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return MultiplyByHalves(a, b);
#endif
}

[[nodiscard]] constexpr U128 Add(U128 a, U128 b, bool& carry) noexcept {
    const std::uint64_t lo = a.lo + b.lo;
    const std::uint64_t loCarry = lo < a.lo ? 1 : 0;
    const std::uint64_t hi = a.hi + b.hi + loCarry;
    carry = hi < a.hi || (hi == a.hi && loCarry != 0);
    return {hi, lo};
}

// Precondition: a >= b.
[[nodiscard]] constexpr U128 Subtract(U128 a, U128 b) noexcept {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

// Shifts right by `count` bits, ORing every bit shifted out into the lowest ("jamming"): all
// round-to-nearest needs to know of them, and an inexact value, being odd, is never mistaken
// for an exact halfway case.
[[nodiscard]] constexpr U128 ShiftRightJam(U128 a, std::uint32_t count) noexcept {
    if (count == 0) {
        return a;
    }
    if (count < 64) {
        const std::uint64_t lost = a.lo << (64 - count);
        return {a.hi >> count, (a.hi << (64 - count)) | (a.lo >> count) | (lost != 0 ? 1 : 0)};
    }
    if (count == 64) {
        return {0, a.hi | (a.lo != 0 ? 1 : 0)};
    }
    if (count < 128) {
        const std::uint64_t lost = (a.hi << (128 - count)) | a.lo;
        return {0, (a.hi >> (count - 64)) | (lost != 0 ? 1 : 0)};
    }
    return {0, IsZero(a) ? 0U : 1U};
}

// Precondition: count < 128.
[[nodiscard]] constexpr U128 ShiftLeft(U128 a, std::uint32_t count) noexcept {
    if (count == 0) {
        return a;
    }
    if (count < 64) {
        return {(a.hi << count) | (a.lo >> (64 - count)), a.lo << count};
    }
    return {a.lo << (count - 64), 0};
}

[[nodiscard]] constexpr std::uint32_t CountLeadingZeros(U128 a) noexcept {
    return a.hi != 0 ? static_cast<std::uint32_t>(std::countl_zero(a.hi))
                     : 64 + static_cast<std::uint32_t>(std::countl_zero(a.lo));
}

struct QuotientRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

// Divides the 128-bit numerator by a 64-bit divisor, schoolbook style in two 32-bit digits
// (Knuth's algorithm D with a two-digit divisor).
// Preconditions: the divisor is normalised (its top bit is set) and numerator.hi < divisor,
// so that the quotient fits in 64 bits.
[[nodiscard]] constexpr QuotientRemainder Divide(U128 numerator, std::uint64_t divisor) noexcept {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    constexpr std::uint64_t kLow = kBase - 1;
    const std::uint64_t vHi = divisor >> 32;
    const std::uint64_t vLo = divisor & kLow;
    const std::uint64_t uHi = numerator.lo >> 32;
    const std::uint64_t uLo = numerator.lo & kLow;

    // The estimate from the top digit is at most two too large once below the base; the
    // short-circuit keeps q * vLo from overflowing while q is still >= the base.
    std::uint64_t q1 = numerator.hi / vHi;
    std::uint64_t rhat = numerator.hi - q1 * vHi;
    while (q1 >= kBase || q1 * vLo > ((rhat << 32) | uHi)) {
        --q1;
        rhat += vHi;
        if (rhat >= kBase) {
            break;
        }
    }
    // The true partial remainder is below the divisor, so arithmetic modulo 2^64 is exact.
    const std::uint64_t middle = (numerator.hi << 32) + uHi - q1 * divisor;

    std::uint64_t q0 = middle / vHi;
    rhat = middle - q0 * vHi;
    while (q0 >= kBase || q0 * vLo > ((rhat << 32) | uLo)) {
        --q0;
        rhat += vHi;
        if (rhat >= kBase) {
            break;
        }
    }
    return {(q1 << 32) + q0, (middle << 32) + uLo - q0 * divisor};
}

} // namespace calc::wide
