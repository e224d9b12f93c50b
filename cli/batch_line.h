#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

// One usable batch line: the three texts exactly as written (the calculation reads and quotes
// them) and the radiator's selector item.
struct BatchRow {
    std::u16string capacity;
    std::u16string height;
    std::u16string storeys;
    int radiatorIndex = 0;

    friend bool operator==(const BatchRow&, const BatchRow&) = default;
};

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
[[nodiscard]] std::variant<BatchRow, BatchLineError> ParseBatchLine(std::string_view line);

// The same, filling `row` in place so that its strings are reused from line to line: gives
// nothing for a usable line, or the error (`row` then holds nothing of use).
[[nodiscard]] std::optional<BatchLineError> ParseBatchLine(std::string_view line, BatchRow& row);

} // namespace cli
