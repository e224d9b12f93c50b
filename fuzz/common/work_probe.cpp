#include "work_probe.h"

#include "check.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace fuzz {

namespace {

struct WatchedText {
    const char* begin = nullptr;
    const char* end = nullptr;
    std::size_t unitSize = 1;
    std::vector<std::uint32_t> reads; // one counter per code unit
};

// The sanitizer callbacks below are free functions with fixed signatures, so what they count
// has to live here. Fuzz targets run one input at a time on one thread.
struct Probe {
    bool active = false;
    std::uint64_t loads = 0;
    std::vector<WatchedText> watched;
};

Probe& TheProbe() {
    static Probe probe;
    return probe;
}

void Record(const void* address) {
    Probe& probe = TheProbe();
    if (!probe.active) {
        return;
    }
    ++probe.loads;
    const auto* byte = static_cast<const char*>(address);
    for (WatchedText& text : probe.watched) {
        if (byte >= text.begin && byte < text.end) {
            ++text.reads[static_cast<std::size_t>(byte - text.begin) / text.unitSize];
        }
    }
}

} // namespace

void BeginWork(std::initializer_list<Watched> watched) {
    Probe& probe = TheProbe();
    probe.active = false; // the bookkeeping below is not the libraries' work
    probe.loads = 0;
    probe.watched.clear();
    for (const Watched& text : watched) {
        const auto* begin = static_cast<const char*>(text.data);
        probe.watched.push_back({begin, begin + text.units * text.unitSize, text.unitSize,
                                 std::vector<std::uint32_t>(text.units)});
    }
    probe.active = true;
}

WorkCount EndWork() {
    Probe& probe = TheProbe();
    probe.active = false;
    WorkCount count{probe.loads, 0};
    for (const WatchedText& text : probe.watched) {
        for (const std::uint32_t reads : text.reads) {
            count.mostReadsOfOneUnit = std::max<std::uint64_t>(count.mostReadsOfOneUnit, reads);
        }
    }
    return count;
}

void CheckLinear(const WorkCount& count, std::uint64_t units, const LinearBound& bound) {
    const std::uint64_t allowed = bound.perUnit * units + bound.fixed;
    Check(count.loads <= allowed, "work beyond linear: " + std::to_string(count.loads) +
                                      " loads for " + std::to_string(units) +
                                      " code units (allowed " + std::to_string(allowed) + ")");
    Check(count.mostReadsOfOneUnit <= bound.readsPerUnit,
          "one code unit was read " + std::to_string(count.mostReadsOfOneUnit) +
              " times (allowed " + std::to_string(bound.readsPerUnit) + ")");
}

} // namespace fuzz

// Called by code built with -fsanitize-coverage=trace-loads before each load it makes, with
// the address loaded from; the width of the load does not matter here.
// The names are the sanitizer runtime's interface, reserved identifiers by necessity.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void __sanitizer_cov_load1(const void* address) {
    fuzz::Record(address);
}
void __sanitizer_cov_load2(const void* address) {
    fuzz::Record(address);
}
void __sanitizer_cov_load4(const void* address) {
    fuzz::Record(address);
}
void __sanitizer_cov_load8(const void* address) {
    fuzz::Record(address);
}
void __sanitizer_cov_load16(const void* address) {
    fuzz::Record(address);
}
}
// NOLINTEND(bugprone-reserved-identifier)
