#include "format_settings.h"

#include <locale>
#include <stdexcept>
#include <string>

namespace calc {

namespace {

// The wide-character numpunct facet gives the separator as one code point, already decoded
// from the locale's multibyte form.
TFormatSettings FromLocale(const std::locale& locale) {
    return FormatSettingsWithSeparator(
        static_cast<char32_t>(std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point()));
}

} // namespace

// One UTF-16 code unit holds the separator unless it lies outside the Basic Multilingual Plane.
TFormatSettings FormatSettingsWithSeparator(char32_t separator) noexcept {
    TFormatSettings settings;
    if (separator != 0 && separator <= 0xFFFF && (separator < 0xD800 || separator > 0xDFFF)) {
        settings.DecimalSeparator = static_cast<char16_t>(separator);
    }
    return settings;
}

#ifndef _WIN32
// Windows has its own, which reads the user's regional settings (format_settings_windows.cpp).
TFormatSettings FormatSettingsFromLocale() {
    return FormatSettingsFromLocale("");
}
#endif

TFormatSettings FormatSettingsFromLocale(const char* localeName) {
    try {
        // Only the numeric category is taken from the named locale, so that a broken setting
        // of another category (LC_CTYPE, LC_TIME, ...) cannot take the separator with it.
        return FromLocale(std::locale(std::locale::classic(), localeName, std::locale::numeric));
    } catch (const std::runtime_error&) {
        return TFormatSettings{};
    }
}

} // namespace calc
