#include "decimal_reader.h"

#include "pow10.h"

#include <cstddef>
#include <cstdint>

namespace calc {

namespace {

bool IsDigit(char16_t c) noexcept {
    return c >= u'0' && c <= u'9';
}

// The exponent's digits are read until the value reaches this; further digits are left
// unread and so make the text invalid.
constexpr std::int64_t kExponentStop = 500;

class Cursor {
public:
    explicit Cursor(std::u16string_view text) noexcept : text_(text) {}

    [[nodiscard]] bool AtEnd() const noexcept { return position_ == text_.size(); }
    [[nodiscard]] char16_t Peek() const noexcept { return AtEnd() ? u'\0' : text_[position_]; }
    [[nodiscard]] bool PeekDigit() const noexcept { return !AtEnd() && IsDigit(text_[position_]); }
    void Advance() noexcept { ++position_; }
    bool Accept(char16_t c) noexcept {
        if (AtEnd() || text_[position_] != c) {
            return false;
        }
        ++position_;
        return true;
    }
    void SkipSpaces() noexcept {
        while (Accept(u' ')) {
        }
    }
    // Returns the sign: true after a "-".
    bool TakeSign() noexcept {
        if (Accept(u'-')) {
            return true;
        }
        Accept(u'+');
        return false;
    }

private:
    std::u16string_view text_;
    std::size_t position_ = 0;
};

const Extended kTen = Extended::FromUint64(10);

// The accumulator M of all the digits read, integer and fraction alike: M := M × 10 + digit,
// each step rounded to a 64-bit significand. Below 2^64 every step is exact, so those digits
// go into a plain integer first: the same bits for a fraction of the work.
class DigitAccumulator {
public:
    // Appends the digits at the cursor. Returns the count read, or nothing once M leaves the
    // extended range; there is no point reading on, the text is invalid whatever follows.
    std::optional<std::int64_t> Append(Cursor& cursor) noexcept {
        std::int64_t count = 0;
        while (cursor.PeekDigit()) {
            const auto digit = static_cast<std::uint64_t>(cursor.Peek() - u'0');
            cursor.Advance();
            ++count;
            if (exact_) {
                if (integer_ <= kExactLimit) {
                    integer_ = integer_ * 10 + digit;
                    continue;
                }
                rounded_ = Extended::FromUint64(integer_);
                exact_ = false;
            }
            rounded_ = rounded_ * kTen;
            if (digit != 0) {
                rounded_ = rounded_ + Extended::FromUint64(digit);
            }
            if (rounded_.IsInfinite()) {
                return std::nullopt;
            }
        }
        return count;
    }

    [[nodiscard]] Extended Value() const noexcept {
        return exact_ ? Extended::FromUint64(integer_) : rounded_;
    }

private:
    // Below this, integer × 10 + digit cannot pass 2^64 - 1.
    static constexpr std::uint64_t kExactLimit = (~std::uint64_t{0} - 9) / 10;

    bool exact_ = true;
    std::uint64_t integer_ = 0;
    Extended rounded_;
};

} // namespace

std::optional<Extended> ReadDecimal(std::u16string_view text, char16_t decimalSeparator) noexcept {
    Cursor cursor(text);
    cursor.SkipSpaces();
    const bool negative = cursor.TakeSign();

    DigitAccumulator m;
    const auto integerDigits = m.Append(cursor);
    if (!integerDigits) {
        return std::nullopt;
    }
    std::int64_t k = 0;
    bool separatorRead = false;
    if (cursor.Accept(decimalSeparator)) {
        separatorRead = true;
        const auto fractionDigits = m.Append(cursor);
        if (!fractionDigits) {
            return std::nullopt;
        }
        k = -*fractionDigits;
    }
    if (*integerDigits == 0 && !separatorRead) {
        return std::nullopt;
    }

    if (cursor.Accept(u'E') || cursor.Accept(u'e')) {
        const bool negativeExponent = cursor.TakeSign();
        std::int64_t n = 0;
        while (n < kExponentStop && cursor.PeekDigit()) {
            n = n * 10 + (cursor.Peek() - u'0');
            cursor.Advance();
        }
        k += negativeExponent ? -n : n;
    }

    cursor.SkipSpaces();
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }

    const Extended value = ScaleByPowerOfTen(m.Value(), k);
    if (value.IsInfinite()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace calc
