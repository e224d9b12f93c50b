// The locale's number settings where the C library knows them (every platform but Windows,
// whose own are in format_settings_windows.cpp).

#include "format_settings.h"

#include "utf.h"

#include <langinfo.h>
#include <locale.h>

namespace calc {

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

} // namespace calc
