#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// The check for X11 and Wayland sessions; Windows and macOS always have their display
// (DisplayCheck_windows.cpp).
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The platforms Qt tries, in its order, each until one starts: QT_QPA_PLATFORM's list
// (separated by ';'), or without it Wayland where WAYLAND_DISPLAY or a Wayland session says so,
// then X11.
struct Platforms {
    bool x11 = false;
    bool wayland = false;
    bool other = false; // one needing no display (offscreen, minimal, vnc, eglfs, ...)
};

Platforms ChosenPlatforms() {
    Platforms chosen;
    const char* list = Variable("QT_QPA_PLATFORM");
    if (list == nullptr) {
        const char* session = std::getenv("XDG_SESSION_TYPE");
        chosen.wayland = Variable("WAYLAND_DISPLAY") != nullptr ||
                         (session != nullptr && std::string_view(session) == "wayland");
        chosen.x11 = true;
        return chosen;
    }
    std::string_view platforms = list;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        std::string_view platform = platforms.substr(0, end);
        if (const std::size_t options = platform.find(':'); options != std::string_view::npos) {
            platform = platform.substr(0, options);
        }
        if (platform == "xcb") {
            chosen.x11 = true;
        } else if (platform.starts_with("wayland")) {
            chosen.wayland = true;
        } else if (!platform.empty()) {
            chosen.other = true;
        }
        platforms = end == std::string_view::npos ? std::string_view{} : platforms.substr(end + 1);
    }
    return chosen;
}

// Whether a socket accepts a connection within a few seconds. A refused connection or a missing
// socket file is a server that has gone; a name that does not resolve or a host that does not
// answer is as unusable for Qt, which would then abort after its own wait.
bool Answers(int family, const sockaddr* address, socklen_t length) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return true; // out of descriptors or similar: not ours to judge, let Qt try
    }
    bool answers = ::connect(fd, address, length) == 0;
    if (!answers && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        constexpr int kTimeoutMs = 5000;
        int error = 0;
        socklen_t size = sizeof error;
        answers = ::poll(&waiting, 1, kTimeoutMs) == 1 &&
                  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return answers;
}

bool LocalSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a NUL
    if (path.size() + offset >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    return Answers(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

bool TcpAnswers(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool answers = false;
    for (const addrinfo* each = found; each != nullptr && !answers; each = each->ai_next) {
        answers = Answers(each->ai_family, each->ai_addr, each->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return answers;
}

// DISPLAY is [protocol/][host]:number[.screen], as the X libraries read it: no host (or "unix")
// is the local server's socket, abstract first as Linux servers offer it, then the file; a host
// is TCP port 6000 + number. A form this does not know is left to Qt.
bool X11DisplayAnswers(std::string_view display) {
    if (const std::size_t slash = display.find('/');
        slash != std::string_view::npos && display.front() != '/') {
        display.remove_prefix(slash + 1);
    }
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos || display.front() == '/') {
        return true;
    }
    const std::string_view host = display.substr(0, colon);
    std::string_view rest = display.substr(colon + 1);
    rest = rest.substr(0, rest.find('.'));
    int number = -1;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    constexpr int kLastDisplay = 59535; // the TCP port 6000 + number must exist
    if (error != std::errc{} || end != rest.data() + rest.size() || number < 0 ||
        number > kLastDisplay || host.ends_with(':')) { // "host::n" is DECnet
        return true;
    }
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return LocalSocketAnswers(path, true) || LocalSocketAnswers(path, false);
    }
    constexpr int kX11Port = 6000;
    return TcpAnswers(std::string(host), kX11Port + number);
}

// WAYLAND_DISPLAY is a socket's path, or its name in XDG_RUNTIME_DIR.
bool WaylandDisplayAnswers(std::string_view display) {
    if (display.front() == '/') {
        return LocalSocketAnswers(std::string(display), false);
    }
    const char* runtime = Variable("XDG_RUNTIME_DIR");
    return runtime != nullptr &&
           LocalSocketAnswers(std::string(runtime) + "/" + std::string(display), false);
}

std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A variable's value as one line of text: its control characters as '?'.
std::string Printable(std::string_view value) {
    std::string printable(value);
    for (char& c : printable) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
            c = '?';
        }
    }
    return printable;
}

[[noreturn]] void Exit(std::string_view program, const std::string& reason) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 reason.c_str());
    std::exit(EXIT_FAILURE);
}

} // namespace

void ExitUnlessDisplayAvailable(const char* programPath) {
    const Platforms platforms = ChosenPlatforms();
    if (platforms.other) {
        return;
    }
    const std::string_view program =
        BaseName(programPath != nullptr && *programPath != '\0' ? programPath : "genlesme");
    const char* x11 = platforms.x11 ? Variable("DISPLAY") : nullptr;
    const char* wayland = platforms.wayland ? Variable("WAYLAND_DISPLAY") : nullptr;
    if (Variable("DISPLAY") == nullptr && Variable("WAYLAND_DISPLAY") == nullptr) {
        Exit(program, "no display is available: neither DISPLAY (X11) nor WAYLAND_DISPLAY "
                      "(Wayland) is set");
    }
    if ((x11 != nullptr && X11DisplayAnswers(x11)) ||
        (wayland != nullptr && WaylandDisplayAnswers(wayland))) {
        return;
    }
    // In the order Qt tries them. What is named cannot be reached, or names a kind of display the
    // chosen platforms do not use (a Wayland display with QT_QPA_PLATFORM=xcb): Qt would abort
    // either way.
    std::string named;
    for (const auto& [name, value] : {std::pair{"WAYLAND_DISPLAY", wayland}, {"DISPLAY", x11}}) {
        if (value != nullptr) {
            named += (named.empty() ? "" : " or ") + std::string(name) + "=" + Printable(value);
        }
    }
    if (named.empty()) {
        Exit(program,
             "no display is available: QT_QPA_PLATFORM=" + Printable(Variable("QT_QPA_PLATFORM")) +
                 " needs " + (platforms.x11 ? "DISPLAY (X11)" : "WAYLAND_DISPLAY (Wayland)") +
                 ", which is not set");
    }
    Exit(program, "cannot reach the display named by " + named + ": no display server answers");
}
