// Test helper for the Windows build, run under wine. Without an argument it prints the decimal
// separator of the user's regional settings as UTF-8; with one it makes that text the user's
// separator and announces the change to every top-level window, as the Control Panel does.
#include <array>
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

std::string ToUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? static_cast<std::size_t>(size) : 1U, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc > 2) {
        std::fputs("usage: decimal_separator [NEW-SEPARATOR]\n", stderr);
        return 2;
    }
    if (argc == 2) {
        if (SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1]) == 0) {
            std::fprintf(stderr, "SetLocaleInfoW failed: %lu\n", GetLastError());
            return 1;
        }
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
        return 0;
    }
    std::array<wchar_t, 8> buffer{};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(),
                        static_cast<int>(buffer.size())) == 0) {
        std::fprintf(stderr, "GetLocaleInfoEx failed: %lu\n", GetLastError());
        return 1;
    }
    std::printf("%s\n", ToUtf8(buffer.data()).c_str());
    return 0;
}
