#pragma once

#include <string>

// The same formula as the calculation, the way a quick program would write it: strtod and
// strtol on the texts, double arithmetic, snprintf("%.15g"). The baseline of the benchmark.
// Returns the result text followed by " lt", or an empty text when a field is unreadable.
[[nodiscard]] std::string PlainDoubleTankVolume(const char* height, const char* storeys,
                                                const char* capacity, int radiatorIndex);
