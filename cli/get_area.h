#pragma once

#include <streambuf>
#include <string_view>

namespace cli {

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
    static void Take(std::streambuf& buffer, std::size_t count);
};

} // namespace cli
