// The locale's number settings on Windows, in place of format_settings.cpp.

#include "format_settings.h"

#include <array>
#include <locale>
#include <stdexcept>
#include <windows.h>

namespace calc {

// The separator of the user's regional settings, which may be the user's own choice: the C
// library's locales know nothing of those, so the system is asked directly.
TFormatSettings FormatSettingsFromLocale() {
    // Windows allows up to three characters plus the terminating null; one more slot lets a
    // longer answer fail instead of being cut short.
    std::array<wchar_t, 5> buffer{};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(),
                                       static_cast<int>(buffer.size()));
    // The length counts the terminating null: 2 is exactly one UTF-16 code unit.
    if (length != 2) {
        return TFormatSettings{};
    }
    return FormatSettingsWithSeparator(static_cast<char16_t>(buffer[0]));
}

// A named locale comes from the C++ library, whose wide numpunct facet gives the separator as
// one code point, already decoded.
TFormatSettings FormatSettingsFromLocale(const char* localeName) {
    try {
        const std::locale locale(std::locale::classic(), localeName, std::locale::numeric);
        return FormatSettingsWithSeparator(
            static_cast<char32_t>(std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point()));
    } catch (const std::runtime_error&) {
        return TFormatSettings{};
    }
}

} // namespace calc
