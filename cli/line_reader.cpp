#include "line_reader.h"

#include <algorithm>
#include <ios>
#include <streambuf>

namespace cli {

namespace {

// How much is taken from the stream at most per refill: a few hundred batch lines, as much as
// a pipe or a file buffer usually holds ready.
constexpr std::size_t kBufferBytes = std::size_t{8} * 1024;

} // namespace

LineReader::LineReader(std::istream& in, std::size_t maxBytes)
    : in_(in), maxBytes_(maxBytes), buffer_(kBufferBytes, '\0') {}

bool LineReader::Fill(std::streambuf& source) {
    using Traits = std::istream::traits_type;
    next_ = 0;
    end_ = 0;
    // sgetc waits for the source only when the stream has nothing ready; then in_avail says
    // how much it holds, all of which can be taken without waiting again.
    if (Traits::eq_int_type(source.sgetc(), Traits::eof())) {
        return false;
    }
    const std::streamsize ready = std::max<std::streamsize>(source.in_avail(), 1);
    const auto wanted =
        static_cast<std::streamsize>(std::min(static_cast<std::size_t>(ready), buffer_.size()));
    end_ = static_cast<std::size_t>(
        std::max<std::streamsize>(source.sgetn(buffer_.data(), wanted), 0));
    return end_ > 0;
}

ReadStatus LineReader::Next() {
    line_ = {};
    gathered_.clear();
    std::streambuf* const source = in_.rdbuf();
    if (source == nullptr) {
        in_.setstate(std::ios::badbit);
        return ReadStatus::End;
    }
    bool readAnything = false;
    bool tooLong = false;
    for (;;) {
        if (next_ == end_ && !Fill(*source)) {
            in_.setstate(std::ios::eofbit);
            if (!readAnything) {
                return ReadStatus::End;
            }
            break;
        }
        readAnything = true;
        const std::string_view ahead(buffer_.data() + next_, end_ - next_);
        const std::size_t feed = ahead.find('\n');
        const std::string_view part = ahead.substr(0, feed);
        if (feed != std::string_view::npos && !tooLong && gathered_.empty() &&
            part.size() <= maxBytes_) {
            // The usual case: the whole line is in the buffer.
            line_ = part;
            next_ += feed + 1;
            return ReadStatus::Line;
        }
        tooLong = !Gather(part) || tooLong;
        next_ += feed == std::string_view::npos ? part.size() : feed + 1;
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
    if (next_ < end_) {
        return true;
    }
    std::streambuf* const source = in_.rdbuf();
    return source != nullptr && source->in_avail() > 0;
}

} // namespace cli
