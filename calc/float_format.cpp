#include "float_format.h"

#include "extended.h"
#include "pow10.h"

#include <array>
#include <bit>
#include <cstdint>

namespace calc {

namespace {

constexpr int kWorkingDigits = 18;
constexpr int kShownDigits = 15;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000U;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000U;

// The binary exponent e of |value|, 2^e <= |value| < 2^(e+1), subnormals included.
// Precondition: value is finite and not zero.
int BinaryExponent(double value) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
    const auto field = static_cast<int>(bits >> 52);
    if (field != 0) {
        return field - 1023;
    }
    return -1074 + (63 - std::countl_zero(bits));
}

// floor(n / d) for d > 0, whatever the sign of n.
constexpr int FloorDivide(int n, int d) noexcept {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// |value| × 10^(18 - x), rounded to an integer, ties to even.
std::uint64_t ScaledDigits(Extended magnitude, int x) noexcept {
    return RoundToUint64(ScaleByPowerOfTen(magnitude, kWorkingDigits - x));
}

struct Decimal {
    std::array<char16_t, kShownDigits> digits{}; // ASCII digits, no trailing zeros
    int count = 0;                               // how many of them are used (at least one)
    int exponent = 0;                            // the value is 0.d1d2... × 10^exponent
};

Decimal ToDecimal(double value) noexcept {
    const Extended magnitude = Extended::FromDouble(value < 0 ? -value : value);
    // 19728 / 65536 is just under log10(2): x is the number of digits before the point, or one
    // too few.
    int x = FloorDivide(BinaryExponent(value) * 19728, 65536) + 1;
    std::uint64_t d = ScaledDigits(magnitude, x);
    if (d >= kTenTo18) {
        d = RoundToUint64(Extended::FromUint64(d) / Extended::FromUint64(10));
        ++x;
    } else if (d < kTenTo17) {
        // Below 2^-876 the estimate can also be one too many; scale again rather than show a
        // leading zero.
        --x;
        d = ScaledDigits(magnitude, x);
    }

    std::array<int, kWorkingDigits> working{};
    for (int i = kWorkingDigits - 1; i >= 0; --i) {
        working[static_cast<std::size_t>(i)] = static_cast<int>(d % 10);
        d /= 10;
    }

    Decimal result;
    result.exponent = x;
    // Round to 15 digits on the 16th alone, carrying to the left.
    if (working[kShownDigits] >= 5) {
        int i = kShownDigits - 1;
        while (i >= 0 && working[static_cast<std::size_t>(i)] == 9) {
            working[static_cast<std::size_t>(i)] = 0;
            --i;
        }
        if (i < 0) {
            working[0] = 1; // 999...9 became 1000...0
            ++result.exponent;
        } else {
            ++working[static_cast<std::size_t>(i)];
        }
    }
    int count = kShownDigits;
    while (count > 1 && working[static_cast<std::size_t>(count - 1)] == 0) {
        --count;
    }
    for (int i = 0; i < count; ++i) {
        result.digits[static_cast<std::size_t>(i)] =
            static_cast<char16_t>(u'0' + working[static_cast<std::size_t>(i)]);
    }
    result.count = count;
    return result;
}

void AppendDecimalInteger(std::u16string& out, int value) {
    const std::u16string digits = [value] {
        std::u16string reversed;
        int rest = value;
        do {
            reversed.push_back(static_cast<char16_t>(u'0' + rest % 10));
            rest /= 10;
        } while (rest != 0);
        return std::u16string(reversed.rbegin(), reversed.rend());
    }();
    out += digits;
}

} // namespace

std::u16string FormatGeneral15(double value, char16_t decimalSeparator) {
    if (value == 0) {
        return u"0";
    }
    const Decimal decimal = ToDecimal(value);
    const std::u16string_view digits(decimal.digits.data(),
                                     static_cast<std::size_t>(decimal.count));
    const int x = decimal.exponent;

    std::u16string out;
    if (value < 0) {
        out.push_back(u'-');
    }
    if (x >= -3 && x <= kShownDigits) {
        if (x > 0) {
            const auto whole = static_cast<std::size_t>(x);
            out += digits.substr(0, whole);
            if (digits.size() < whole) {
                out.append(whole - digits.size(), u'0');
            } else if (digits.size() > whole) {
                out.push_back(decimalSeparator);
                out += digits.substr(whole);
            }
        } else {
            out.push_back(u'0');
            out.push_back(decimalSeparator);
            out.append(static_cast<std::size_t>(-x), u'0');
            out += digits;
        }
        return out;
    }
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back(decimalSeparator);
        out += digits.substr(1);
    }
    out.push_back(u'E');
    const int exponent = x - 1;
    if (exponent < 0) {
        out.push_back(u'-');
    }
    AppendDecimalInteger(out, exponent < 0 ? -exponent : exponent);
    return out;
}

} // namespace calc
