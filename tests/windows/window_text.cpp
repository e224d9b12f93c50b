// Test helper for the Windows build, run under wine: prints, as UTF-8, the texts of the visible
// child windows (static texts, buttons, edits) of every visible top-level window whose caption
// is the argument, one line each, so that a script can read a message box that wine does not
// copy to the clipboard, or the page an installer shows (its other pages' controls are hidden).
// Spaces at the end of a caption are not compared: NSIS's pages after the first end it with
// one. Exits with 1 when no such window is shown.
#include <algorithm>
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

struct Search {
    const wchar_t* caption;
    bool found;
};

// WM_GETTEXT rather than GetWindowText, which reads nothing from another program's edits.
std::wstring TextOf(HWND window) {
    constexpr UINT timeoutMs = 2000;
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length) ==
        0) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, timeoutMs, &copied);
    text.resize(std::min<std::size_t>(copied, length));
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
    if (const std::wstring text = TextOf(child); IsWindowVisible(child) && !text.empty()) {
        PrintUtf8(text);
    }
    return TRUE;
}

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<Search*>(search);
    std::wstring caption = TextOf(window);
    caption.erase(caption.find_last_not_of(L' ') + 1);
    if (IsWindowVisible(window) && caption == wanted->caption) {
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
