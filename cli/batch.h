#pragma once

#include "format_settings.h"
#include "line_reader.h"
#include "tank_sizing.h"
#include "tank_volume.h"
#include "tool.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

// Why a batch line cannot be calculated; the message is the reason in a few words, without the
// line number, ready for both the output line and the diagnostic.
struct BatchLineError {
    std::string message;

    friend bool operator==(const BatchLineError&, const BatchLineError&) = default;
};

inline constexpr std::size_t kBatchFieldCount = 4;

// Splits one line of batch input (without its line feed; one carriage return at its end is
// dropped, so CR LF files read like LF files) into CAPACITY, HEIGHT, STOREYS and RADIATOR,
// separated by tabs. The line must be well-formed UTF-8 and have exactly four fields (an empty
// line has one); the radiator must be one ParseRadiator accepts. Pure: no I/O, no state.
[[nodiscard]] std::variant<calc::TankVolumeInputs, BatchLineError>
ParseBatchLine(std::string_view line);

// The same, filling `inputs` in place so that its strings are reused from line to line: gives
// nothing for a usable line, or the error (`inputs` then holds nothing of use).
[[nodiscard]] std::optional<BatchLineError> ParseBatchLine(std::string_view line,
                                                           calc::TankVolumeInputs& inputs);

// How batch mode runs.
struct BatchOptions {
    // Each result is followed by the values of H, N, h, P and W, tab-separated, in that order.
    bool explain = false;
    // The longest line calculated; a longer one is an error line.
    std::size_t maxLineBytes = kMaxLineBytes;
    // Each result is followed by the tank and its pre-charge (--tank).
    bool tankColumns = false;
    // What --tank and --standard ask for; with its check, Vn and its tank follow (after the
    // tank's columns if there are any), "yetersiz" in both when the valve is too low.
    std::optional<calc::TankOptions> tank = std::nullopt;
};

// Batch mode: reads lines CAPACITY<TAB>HEIGHT<TAB>STOREYS<TAB>RADIATOR from `streams.in` and
// writes exactly one line to `streams.out` for each: the result text, or "error", a tab and the
// reason. Lines that cannot be calculated at all (not UTF-8, wrong number of fields, unknown
// radiator, too long) are also reported on `streams.err` with their line number. A UTF-8 byte order
// mark at the start of the input, as Windows editors and spreadsheet exports write it, is
// skipped. Works line by line
// in constant memory, and flushes the output whenever it is about to wait for more input, so that a
// program feeding lines one at a time gets each answer at once. Returns kExitSuccess when every
// line gave a result, kExitFailure otherwise or when `in` could not be read or `out` written.
[[nodiscard]] int RunBatch(const Streams& streams, const calc::TFormatSettings& settings,
                           const BatchOptions& options = {});

} // namespace cli
