#include "console_buffer_windows.h"

#include "utf.h"

#include <cstring>
#include <vector>

namespace cli {

namespace {

// How many of the last bytes of `text` begin a UTF-8 sequence that is not complete yet
// (0 to 3); a malformed tail counts as complete, to be shown as U+FFFD.
std::size_t IncompleteTail(const char* text, std::size_t size) {
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if (calc::IsUtf8Continuation(byte)) {
            continue; // the lead byte lies further back
        }
        return calc::Utf8SequenceLength(byte) > back ? back : 0;
    }
    return 0;
}

} // namespace

ConsoleBuffer::ConsoleBuffer(HANDLE console) : console_(console) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

ConsoleBuffer::~ConsoleBuffer() {
    sync();
}

bool ConsoleBuffer::IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetConsoleMode(handle, &mode) != 0;
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type character) {
    if (!WritePending()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int ConsoleBuffer::sync() {
    return WritePending() ? 0 : -1;
}

bool ConsoleBuffer::WritePending() {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t whole = size - IncompleteTail(pbase(), size);
    bool written = true;
    if (whole > 0) {
        const int units =
            MultiByteToWideChar(CP_UTF8, 0, pbase(), static_cast<int>(whole), nullptr, 0);
        std::vector<wchar_t> text(static_cast<std::size_t>(units > 0 ? units : 0));
        MultiByteToWideChar(CP_UTF8, 0, pbase(), static_cast<int>(whole), text.data(), units);
        // A console may take a long text in parts.
        for (std::size_t done = 0; written && done < text.size();) {
            DWORD count = 0;
            written = WriteConsoleW(console_, text.data() + done,
                                    static_cast<DWORD>(text.size() - done), &count, nullptr) != 0 &&
                      count > 0;
            done += count;
        }
    }
    // The start of a character split by the buffer's end waits for its remaining bytes.
    const std::size_t kept = size - whole;
    std::memmove(buffer_.data(), pbase() + whole, kept);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(kept));
    return written;
}

} // namespace cli
