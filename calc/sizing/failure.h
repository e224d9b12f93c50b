#pragma once

// A calculation's failure as a value, and the one place its messages are written.

#include <string>
#include <string_view>

namespace calc {

// How a calculation failed; None when it did not.
enum class FailureKind : int {
    None,
    ConvertError, // a text that is not a number of the kind asked for, or no radiator type
    Overflow,     // a value beyond the double range
};

// A failure as a value, as std::from_chars reports one: its kind, its UTF-16 message (quoting
// the field's text as typed, with no final full stop) and the message's BCP 47 language tag,
// so that a screen reader speaks it in that language's voice.
struct Failure {
    FailureKind kind = FailureKind::None;
    std::u16string message;
    std::string_view language;

    [[nodiscard]] explicit operator bool() const noexcept { return kind != FailureKind::None; }
    friend bool operator==(const Failure&, const Failure&) = default;
};

// The failures: the runtime library's conversions and overflow speak English, the program's
// own request for the radiator type Turkish.
//   NotAFloatFailure     "'<text>' is not a valid floating point value"
//   NotAnIntegerFailure  "''<text>'' is not a valid integer value"
//   OverflowFailure      "Floating point overflow"
//   NoRadiatorFailure    "Lütfen radyatör türünü seçin"
[[nodiscard]] Failure NotAFloatFailure(std::u16string_view text);
[[nodiscard]] Failure NotAnIntegerFailure(std::u16string_view text);
[[nodiscard]] Failure OverflowFailure();
[[nodiscard]] Failure NoRadiatorFailure();

} // namespace calc
