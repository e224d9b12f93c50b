/*
 * Reads height, then storeys, then capacity, stopping with an empty text at the first that fails,
 * and puts the three through one double expression.
 */
#include "plain_double.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

bool ReadDouble(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    // An empty text leaves end at its start, and "1e999" sets errno to ERANGE; errno is cleared
    // beforehand because strtod never resets it.
    return end != text && *end == '\0' && errno == 0;
}

} // namespace

// The texts in the order of CalculateTankVolume, which this stands beside.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::string PlainDoubleTankVolume(const char* height, const char* storeys, const char* capacity,
                                  int radiatorIndex) {
    double h = 0;
    double p = 0;
    if (!ReadDouble(height, h)) {
        return {};
    }
    char* end = nullptr;
    const long n = std::strtol(storeys, &end, 10);
    if (end == storeys || *end != '\0' || !ReadDouble(capacity, p)) {
        return {};
    }
    const double k = radiatorIndex == 0 ? 8.3 : 12.0;
    // Height 3, 5 storeys, capacity 100 and index 0 give 27.888 * 3.5, which prints as 97.608.
    const double volume = 0.0336 * (k * p) * (static_cast<double>(n) * h / 10 + 2);
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.15g", volume);
    return std::string(text.data()) + " lt";
}
