#include "format_settings.h"

#ifdef _WIN32
#include <locale>
#include <stdexcept>
#else
#include "utf.h"

#include <langinfo.h>
#include <locale.h>
#endif

namespace calc {

// One UTF-16 code unit holds the separator unless it lies outside the Basic Multilingual Plane
// (or is half of a surrogate pair, which no separator is).
TFormatSettings FormatSettingsWithSeparator(char32_t separator) noexcept {
    TFormatSettings settings;
    if (separator != 0 && separator <= 0xFFFF && (separator < 0xD800 || separator > 0xDFFF)) {
        settings.DecimalSeparator = static_cast<char16_t>(separator);
    }
    return settings;
}

#ifdef _WIN32

// Windows has its own FormatSettingsFromLocale(), which reads the user's regional settings
// (format_settings_windows.cpp). A named locale comes from the C++ library, whose wide numpunct
// facet gives the separator as one code point, already decoded.
TFormatSettings FormatSettingsFromLocale(const char* localeName) {
    try {
        const std::locale locale(std::locale::classic(), localeName, std::locale::numeric);
        return FormatSettingsWithSeparator(
            static_cast<char32_t>(std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point()));
    } catch (const std::runtime_error&) {
        return TFormatSettings{};
    }
}

#else

TFormatSettings FormatSettingsFromLocale() {
    return FormatSettingsFromLocale("");
}

// Only the numeric category is loaded, so that a broken setting of another category cannot take
// the separator with it: macOS's ssh, for one, sends LC_CTYPE=UTF-8, which names no locale
// here, and loading the whole locale (as std::locale("") does) would then fail. For "" the C
// library resolves the category from LC_ALL, LC_NUMERIC and LANG, in that order.
TFormatSettings FormatSettingsFromLocale(const char* localeName) {
    locale_t numeric = newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) {
        return TFormatSettings{};
    }
    // The separator comes in the numeric locale's own character set. Separators outside ASCII
    // are found in UTF-8 locales only; any text that is not UTF-8 leaves the full stop.
    const std::optional<std::u16string> separator = Utf8ToUtf16(nl_langinfo_l(RADIXCHAR, numeric));
    freelocale(numeric);
    if (!separator.has_value() || separator->size() != 1) {
        return TFormatSettings{};
    }
    return FormatSettingsWithSeparator(separator->front());
}

#endif

} // namespace calc
