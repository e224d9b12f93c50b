/*
 * Builds the Failure values for rejected numbers, overflow and a missing radiator choice, each
 * from a kind, a finished message and that message's language tag.
 */
#include "failure.h"

namespace calc {

namespace {

// Appended piece by piece: GCC 12 takes "'" + text for an overlapping copy and warns.
std::u16string Quoted(std::u16string_view before, std::u16string_view text,
                      std::u16string_view after) {
    std::u16string message;
    message.reserve(before.size() + text.size() + after.size());
    message.append(before).append(text).append(after);
    return message;
}

} // namespace

Failure NotAFloatFailure(std::u16string_view text) {
    return {FailureKind::ConvertError, Quoted(u"'", text, u"' is not a valid floating point value"),
            "en"};
}

// Two apostrophes stand on each side here, against one in the floating-point message.
Failure NotAnIntegerFailure(std::u16string_view text) {
    return {FailureKind::ConvertError, Quoted(u"''", text, u"'' is not a valid integer value"),
            "en"};
}

Failure OverflowFailure() {
    return {FailureKind::Overflow, u"Floating point overflow", "en"};
}

// Shares ConvertError with the number failures, so the kind alone does not tell it apart.
Failure NoRadiatorFailure() {
    return {FailureKind::ConvertError, u"Lütfen radyatör türünü seçin", "tr"};
}

} // namespace calc
