#include "get_area.h"

#include <algorithm>
#include <climits>

namespace cli {

void GetArea::Take(std::streambuf& buffer, std::size_t count) {
    // gbump takes an int; a string buffer can hold more than that.
    while (count > 0) {
        const std::size_t step = std::min<std::size_t>(count, INT_MAX);
        (buffer.*&GetArea::gbump)(static_cast<int>(step));
        count -= step;
    }
}

} // namespace cli
