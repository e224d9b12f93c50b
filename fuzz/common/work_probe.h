#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fuzz {

// What the instrumented libraries did between BeginWork and EndWork.
struct WorkCount {
    // Every memory load they made: a count of work done that, unlike a clock, does not depend
    // on the machine or on what else runs on it.
    std::uint64_t loads = 0;
    // The most loads of any one code unit of the watched texts.
    std::uint64_t mostReadsOfOneUnit = 0;
};

// A text whose code units are tallied one by one: UTF-16 or bytes.
struct Watched {
    Watched(std::u16string_view text) // NOLINT(google-explicit-constructor): reads as a list
        : data(text.data()), units(text.size()), unitSize(sizeof(char16_t)) {}
    Watched(std::string_view text) // NOLINT(google-explicit-constructor)
        : data(text.data()), units(text.size()), unitSize(1) {}
    Watched(const std::u16string& text) // NOLINT(google-explicit-constructor)
        : Watched(std::u16string_view(text)) {}

    const void* data;
    std::size_t units;
    std::size_t unitSize;
};

// Starts counting, with the code units of `watched` tallied one by one. The texts must stay
// where they are until EndWork.
void BeginWork(std::initializer_list<Watched> watched);
[[nodiscard]] WorkCount EndWork();

// Work linear in the input's length: at most `perUnit` loads per code unit of input plus
// `fixed`, and no code unit looked at more than `readsPerUnit` times.
struct LinearBound {
    std::uint64_t perUnit = 0;
    std::uint64_t fixed = 0;
    std::uint64_t readsPerUnit = 0;
};

// Aborts with a report when `count` exceeds `bound` for an input of `units` code units.
void CheckLinear(const WorkCount& count, std::uint64_t units, const LinearBound& bound);

} // namespace fuzz
