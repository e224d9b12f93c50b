#include "line_reader.h"

namespace cli {

ReadStatus ReadLine(std::istream& in, std::string& line, std::size_t maxBytes) {
    using Traits = std::istream::traits_type;
    line.clear();
    std::streambuf* const buffer = in.rdbuf();
    if (buffer == nullptr) {
        in.setstate(std::ios::badbit);
        return ReadStatus::End;
    }
    bool readAnything = false;
    bool tooLong = false;
    for (;;) {
        const Traits::int_type next = buffer->sbumpc();
        if (Traits::eq_int_type(next, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            if (!readAnything) {
                return ReadStatus::End;
            }
            break;
        }
        readAnything = true;
        const char c = Traits::to_char_type(next);
        if (c == '\n') {
            break;
        }
        if (line.size() < maxBytes) {
            line.push_back(c);
        } else {
            tooLong = true;
        }
    }
    if (tooLong) {
        line.clear();
        return ReadStatus::TooLong;
    }
    return ReadStatus::Line;
}

} // namespace cli
