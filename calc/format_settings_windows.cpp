#include "format_settings.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <array>
#include <windows.h>

namespace calc {

// On Windows the separator is the one of the user's regional settings, including a separator
// the user has chosen there in place of the locale's own. The C library's locales know
// nothing of those settings, so the system is asked directly.
TFormatSettings FormatSettingsFromLocale() {
    TFormatSettings settings;
    // Windows allows up to three characters plus the terminating null; one more slot lets a
    // longer answer fail instead of being cut short.
    std::array<wchar_t, 5> buffer{};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(),
                                       static_cast<int>(buffer.size()));
    // The length counts the terminating null: 2 is exactly one UTF-16 code unit, which must
    // not be half of a surrogate pair.
    const auto separator = static_cast<char16_t>(buffer[0]);
    if (length == 2 && separator != 0 && (separator < 0xD800 || separator > 0xDFFF)) {
        settings.DecimalSeparator = separator;
    }
    return settings;
}

} // namespace calc
