#pragma once

#include "utf.h"

namespace calc {

// The number format in force: only the decimal separator, which reads the inputs and writes
// the result.
struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
};

// The settings of the user's locale: the separator of the Windows regional settings, elsewhere
// of LC_NUMERIC alone (as LC_ALL / LANG resolve it), so that another category's broken setting
// does not matter. The full stop where the locale cannot be loaded or its separator is not one
// UTF-16 code unit.
// (format_settings_windows.cpp takes format_settings.cpp's place on Windows.)
[[nodiscard]] TFormatSettings FormatSettingsFromLocale();

// The same for a named locale ("de_DE.UTF-8", "C", ...), with the same fallback.
[[nodiscard]] TFormatSettings FormatSettingsFromLocale(const char* localeName);

// The settings for a separator code point, with the full stop for U+0000, a surrogate or one
// beyond the Basic Multilingual Plane.
[[nodiscard]] constexpr TFormatSettings FormatSettingsWithSeparator(char32_t separator) noexcept {
    TFormatSettings settings;
    if (separator != 0 && separator <= 0xFFFF && !IsSurrogate(separator)) {
        settings.DecimalSeparator = static_cast<char16_t>(separator);
    }
    return settings;
}

} // namespace calc
