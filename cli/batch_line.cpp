#include "batch_line.h"

#include "radiator.h"
#include "utf.h"

#include <array>
#include <optional>

namespace cli {

namespace {

// Splits on tabs into exactly kBatchFieldCount views, or reports how many fields there are.
std::variant<std::array<std::u16string_view, kBatchFieldCount>, std::size_t>
SplitFields(std::u16string_view text) {
    std::array<std::u16string_view, kBatchFieldCount> fields;
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find(u'\t', start);
        const std::size_t end = tab == std::u16string_view::npos ? text.size() : tab;
        if (count < fields.size()) {
            fields[count] = text.substr(start, end - start);
        }
        ++count;
        if (tab == std::u16string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    if (count != kBatchFieldCount) {
        return count;
    }
    return fields;
}

} // namespace

std::variant<BatchRow, BatchLineError> ParseBatchLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::optional<std::u16string> text = calc::Utf8ToUtf16(line);
    if (!text) {
        return BatchLineError{"the line is not valid UTF-8"};
    }
    const auto split = SplitFields(*text);
    if (const auto* count = std::get_if<std::size_t>(&split)) {
        return BatchLineError{"expected 4 tab-separated fields (CAPACITY, HEIGHT, STOREYS, "
                              "RADIATOR), found " +
                              std::to_string(*count)};
    }
    const auto& fields = std::get<0>(split);
    const std::optional<int> radiator = ParseRadiator(fields[3]);
    if (!radiator) {
        return BatchLineError{"unknown radiator type '" + calc::Utf16ToUtf8(fields[3]) +
                              "' (expected " + std::string(kRadiatorChoices) + ")"};
    }
    return BatchRow{std::u16string(fields[0]), std::u16string(fields[1]), std::u16string(fields[2]),
                    *radiator};
}

} // namespace cli
