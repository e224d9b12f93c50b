// Test helper for the Windows build, run under wine: prints, as UTF-8, the texts of the child
// windows (static texts, buttons) of every visible top-level window whose caption is the
// argument, one line each, so that a script can read a message box that wine does not copy
// to the clipboard. Exits with 1 when no such window is shown.
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

struct Search {
    const wchar_t* caption;
    bool found;
};

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void PrintUtf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    std::printf("%s\n", utf8.c_str());
}

BOOL CALLBACK PrintChild(HWND child, LPARAM /*unused*/) {
    if (const std::wstring text = TextOf(child); !text.empty()) {
        PrintUtf8(text);
    }
    return TRUE;
}

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<Search*>(search);
    if (IsWindowVisible(window) && TextOf(window) == wanted->caption) {
        wanted->found = true;
        EnumChildWindows(window, PrintChild, 0);
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: window_text CAPTION\n", stderr);
        return 2;
    }
    Search search{argv[1], false};
    EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found ? 0 : 1;
}
