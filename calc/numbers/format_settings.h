#pragma once

#include "utf.h"

namespace calc {

// The number format in force. Only the decimal separator matters to this program: it is used
// both to read the inputs and to write the result.
struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
};

// The settings of the user's locale: on Windows the decimal separator of the user's regional
// settings, elsewhere that of LC_NUMERIC (or LC_ALL / LANG as the C library resolves them),
// read on its own so that a broken setting of another category does not matter.
// The separator falls back to the full stop when the locale cannot be loaded or when its
// separator is not a single UTF-16 code unit.
// (format_settings.cpp, and format_settings_windows.cpp in its place on Windows.)
[[nodiscard]] TFormatSettings FormatSettingsFromLocale();

// The same for a named locale ("de_DE.UTF-8", "C", ...), with the same fallback.
[[nodiscard]] TFormatSettings FormatSettingsFromLocale(const char* localeName);

// The settings for a decimal separator given as a code point, with the same fallback: the full
// stop when the separator is U+0000, a surrogate or beyond the Basic Multilingual Plane. The
// web page takes its separator from the browser's language this way, and each platform's
// FormatSettingsFromLocale the separator it has found.
[[nodiscard]] constexpr TFormatSettings FormatSettingsWithSeparator(char32_t separator) noexcept {
    TFormatSettings settings;
    if (separator != 0 && separator <= 0xFFFF && !IsSurrogate(separator)) {
        settings.DecimalSeparator = static_cast<char16_t>(separator);
    }
    return settings;
}

} // namespace calc
