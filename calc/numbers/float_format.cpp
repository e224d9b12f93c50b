#include "float_format.h"

#include "bit_cast.h"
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
    const auto bits = BitCast<std::uint64_t>(value) & ~(std::uint64_t{1} << 63);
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
    std::size_t count = 0;                       // how many of them are used (at least one)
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

    // The 18 digits, most significant first, from two halves of nine that fit 32 bits.
    std::array<std::uint8_t, kWorkingDigits> working{};
    constexpr std::uint64_t kTenTo9 = 1'000'000'000U;
    constexpr std::size_t kHalf = kWorkingDigits / 2;
    auto high = static_cast<std::uint32_t>(d / kTenTo9);
    auto low = static_cast<std::uint32_t>(d % kTenTo9);
    for (std::size_t i = kHalf; i-- > 0;) {
        working[i] = static_cast<std::uint8_t>(high % 10);
        working[i + kHalf] = static_cast<std::uint8_t>(low % 10);
        high /= 10;
        low /= 10;
    }

    Decimal result;
    result.exponent = x;
    // Round to 15 digits on the 16th alone, carrying to the left.
    if (working[kShownDigits] >= 5) {
        std::size_t i = kShownDigits;
        while (i > 0 && working[i - 1] == 9) {
            working[--i] = 0;
        }
        if (i == 0) {
            working[0] = 1; // 999...9 became 1000...0
            ++result.exponent;
        } else {
            ++working[i - 1];
        }
    }
    std::size_t count = kShownDigits;
    while (count > 1 && working[count - 1] == 0) {
        --count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        result.digits[i] = static_cast<char16_t>(u'0' + working[i]);
    }
    result.count = count;
    return result;
}

// The longest rendering: "-", 15 digits, the separator, "E-" and three exponent digits.
constexpr std::size_t kLongestText = 1 + kShownDigits + 1 + 2 + 3;

// The rendering is put together here and appended to its string in one piece.
class TextBuffer {
public:
    void Push(char16_t c) noexcept { text_[length_++] = c; }
    void Push(std::u16string_view text) noexcept {
        for (const char16_t c : text) {
            Push(c);
        }
    }
    void PushZeros(std::size_t count) noexcept {
        for (std::size_t i = 0; i < count; ++i) {
            Push(u'0');
        }
    }
    void PushInteger(int value) noexcept {
        std::array<char16_t, 10> reversed{};
        std::size_t n = 0;
        do {
            reversed[n++] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0) {
            Push(reversed[--n]);
        }
    }
    [[nodiscard]] std::u16string_view View() const noexcept { return {text_.data(), length_}; }

private:
    std::array<char16_t, kLongestText> text_{};
    std::size_t length_ = 0;
};

} // namespace

void AppendGeneral15(std::u16string& out, double value, const TFormatSettings& settings) {
    const char16_t decimalSeparator = settings.DecimalSeparator;
    if (value == 0) {
        out.push_back(u'0');
        return;
    }
    const Decimal decimal = ToDecimal(value);
    const std::u16string_view digits(decimal.digits.data(), decimal.count);
    const int x = decimal.exponent;

    TextBuffer text;
    if (value < 0) {
        text.Push(u'-');
    }
    if (x >= -3 && x <= kShownDigits) {
        if (x > 0) {
            const auto whole = static_cast<std::size_t>(x);
            text.Push(digits.substr(0, whole));
            if (digits.size() < whole) {
                text.PushZeros(whole - digits.size());
            } else if (digits.size() > whole) {
                text.Push(decimalSeparator);
                text.Push(digits.substr(whole));
            }
        } else {
            text.Push(u'0');
            text.Push(decimalSeparator);
            text.PushZeros(static_cast<std::size_t>(-x));
            text.Push(digits);
        }
    } else {
        text.Push(digits[0]);
        if (digits.size() > 1) {
            text.Push(decimalSeparator);
            text.Push(digits.substr(1));
        }
        text.Push(u'E');
        const int exponent = x - 1;
        if (exponent < 0) {
            text.Push(u'-');
        }
        text.PushInteger(exponent < 0 ? -exponent : exponent);
    }
    out += text.View();
}

std::u16string FormatGeneral15(double value, char16_t decimalSeparator) {
    std::u16string out;
    AppendGeneral15(out, value, TFormatSettings{decimalSeparator});
    return out;
}

} // namespace calc
