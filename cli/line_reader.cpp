#include "line_reader.h"

#include <algorithm>
#include <climits>
#include <streambuf>

namespace cli {

namespace {

// Access to what a stream buffer holds read ahead, so that a line can be found with one search
// and taken without a call per byte. std::streambuf keeps its get area protected; a class
// derived from it may name those members, and the member pointers so formed apply to any
// buffer. Only the documented meaning of the get area is relied on: [gptr, egptr) are the
// characters the next reads return, and gbump(n) takes n of them.
class GetArea : private std::streambuf {
public:
    // The characters the buffer holds ready to be read, without reading from its source.
    [[nodiscard]] static std::string_view Buffered(std::streambuf& buffer) {
        const char* const begin = (buffer.*&GetArea::gptr)();
        const char* const end = (buffer.*&GetArea::egptr)();
        return {begin, static_cast<std::size_t>(end - begin)};
    }

    // Takes `count` characters of Buffered(buffer), as reading them would.
    static void Take(std::streambuf& buffer, std::size_t count) {
        // gbump takes an int; a string buffer can hold more than that.
        while (count > 0) {
            const std::size_t step = std::min<std::size_t>(count, INT_MAX);
            (buffer.*&GetArea::gbump)(static_cast<int>(step));
            count -= step;
        }
    }
};

} // namespace

LineReader::LineReader(std::istream& in, std::size_t maxBytes) : in_(in), maxBytes_(maxBytes) {}

ReadStatus LineReader::Next() {
    using Traits = std::istream::traits_type;
    line_ = {};
    gathered_.clear();
    std::streambuf* const buffer = in_.rdbuf();
    if (buffer == nullptr) {
        in_.setstate(std::ios::badbit);
        return ReadStatus::End;
    }
    bool readAnything = false;
    bool tooLong = false;
    for (;;) {
        std::string_view ahead = GetArea::Buffered(*buffer);
        if (ahead.empty()) {
            // Refill, or learn that the input has ended.
            if (Traits::eq_int_type(buffer->sgetc(), Traits::eof())) {
                in_.setstate(std::ios::eofbit);
                if (!readAnything) {
                    return ReadStatus::End;
                }
                break;
            }
            ahead = GetArea::Buffered(*buffer);
            if (ahead.empty()) {
                // A buffer that keeps nothing read ahead: one character at a time.
                const char c = Traits::to_char_type(buffer->sbumpc());
                readAnything = true;
                if (c == '\n') {
                    break;
                }
                tooLong = !Gather(std::string_view(&c, 1)) || tooLong;
                continue;
            }
        }
        readAnything = true;
        const std::size_t feed = ahead.find('\n');
        const std::string_view part = ahead.substr(0, feed);
        if (feed != std::string_view::npos && !tooLong && gathered_.empty() &&
            part.size() <= maxBytes_) {
            // The usual case: the whole line is in the buffer.
            line_ = part;
            GetArea::Take(*buffer, feed + 1);
            return ReadStatus::Line;
        }
        tooLong = !Gather(part) || tooLong;
        GetArea::Take(*buffer, feed == std::string_view::npos ? part.size() : feed + 1);
        if (feed != std::string_view::npos) {
            break;
        }
    }
    if (tooLong) {
        gathered_.clear();
        return ReadStatus::TooLong;
    }
    line_ = gathered_;
    return ReadStatus::Line;
}

bool LineReader::Gather(std::string_view part) {
    const std::size_t room = maxBytes_ - gathered_.size();
    gathered_.append(part.substr(0, room));
    return part.size() <= room;
}

bool LineReader::InputPending() const {
    std::streambuf* const buffer = in_.rdbuf();
    return buffer != nullptr && buffer->in_avail() > 0;
}

} // namespace cli
