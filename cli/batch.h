#pragma once

#include "format_settings.h"
#include "line_reader.h"

#include <cstddef>
#include <istream>
#include <ostream>

namespace cli {

// Batch mode: reads lines CAPACITY<TAB>HEIGHT<TAB>STOREYS<TAB>RADIATOR from `in` and writes
// exactly one line to `out` for each: the result text, or "error", a tab and the reason. Lines
// that cannot be calculated at all (not UTF-8, wrong number of fields, unknown radiator, too
// long) are also reported on `err` with their line number. Works line by line in constant
// memory, and flushes `out` whenever it is about to wait for more input, so that a program
// feeding lines one at a time gets each answer at once.
// Returns kExitSuccess when every line gave a result, kExitFailure otherwise or when `out`
// could not be written.
[[nodiscard]] int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                           const calc::TFormatSettings& settings,
                           std::size_t maxLineBytes = kMaxLineBytes);

} // namespace cli
