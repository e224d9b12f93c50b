#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

// Windows and macOS always have their display; the check is for X11 and Wayland sessions.
#if !defined(_WIN32) && !defined(__APPLE__)
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether each platform QT_QPA_PLATFORM lists (separated by ';') is X11's or Wayland's, both
// of which need a display; with none listed, Qt's default on such systems is one of them.
bool NeedsDisplay(std::string_view platforms) {
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        std::string_view platform = platforms.substr(0, end);
        if (const std::size_t options = platform.find(':'); options != std::string_view::npos) {
            platform = platform.substr(0, options);
        }
        if (!platform.empty() && platform != "xcb" && !platform.starts_with("wayland")) {
            return false;
        }
        platforms = end == std::string_view::npos ? std::string_view{} : platforms.substr(end + 1);
    }
    return true;
}

std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace
#endif

void ExitUnlessDisplayAvailable(const char* programPath) {
#if defined(_WIN32) || defined(__APPLE__)
    static_cast<void>(programPath);
#else
    const char* platforms = std::getenv("QT_QPA_PLATFORM");
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ||
        !NeedsDisplay(platforms != nullptr ? platforms : "")) {
        return;
    }
    const std::string_view name =
        BaseName(programPath != nullptr && *programPath != '\0' ? programPath : "genlesme");
    std::fprintf(stderr,
                 "%.*s: no display is available: neither DISPLAY (X11) nor WAYLAND_DISPLAY "
                 "(Wayland) is set\n",
                 static_cast<int>(name.size()), name.data());
    std::exit(EXIT_FAILURE);
#endif
}
