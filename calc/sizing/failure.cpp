#include "failure.h"

namespace calc {

Failure NotAFloatFailure(std::u16string_view text) {
    return {FailureKind::ConvertError,
            u"'" + std::u16string(text) + u"' is not a valid floating point value", "en"};
}

Failure NotAnIntegerFailure(std::u16string_view text) {
    return {FailureKind::ConvertError,
            u"''" + std::u16string(text) + u"'' is not a valid integer value", "en"};
}

Failure OverflowFailure() {
    return {FailureKind::Overflow, u"Floating point overflow", "en"};
}

Failure NoRadiatorFailure() {
    return {FailureKind::ConvertError, u"Lütfen radyatör türünü seçin", "tr"};
}

} // namespace calc
