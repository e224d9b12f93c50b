#include "batch_line.h"

#include "radiator.h"
#include "utf.h"
#include "utf_reuse.h"

#include <array>
#include <utility>

namespace cli {

namespace {

// The fields of a line (at most kBatchFieldCount of them kept), how many there are, and
// whether the line is ASCII: found in one pass, since lines are short and mostly ASCII.
struct Shape {
    std::array<std::string_view, kBatchFieldCount> fields;
    std::size_t count = 0;
    bool ascii = true;
};

Shape ShapeOf(std::string_view line) {
    Shape shape;
    unsigned bits = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        bits |= byte;
        if (byte == '\t') {
            if (shape.count < shape.fields.size()) {
                shape.fields[shape.count] = line.substr(start, i - start);
            }
            ++shape.count;
            start = i + 1;
        }
    }
    if (shape.count < shape.fields.size()) {
        shape.fields[shape.count] = line.substr(start);
    }
    ++shape.count;
    shape.ascii = bits < 0x80;
    return shape;
}

// The radiator field's selector item. The digits, the way scripts mostly give the type, are
// taken as they are; names go through ParseRadiator.
std::optional<int> RadiatorOf(std::string_view field,
                              void (*assign)(std::string_view, std::u16string&)) {
    if (field == "0" || field == "1") {
        return field[0] - '0';
    }
    std::u16string text;
    assign(field, text);
    return ParseRadiator(text);
}

} // namespace

std::optional<BatchLineError> ParseBatchLine(std::string_view line, BatchRow& row) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const Shape shape = ShapeOf(line);
    if (!shape.ascii && !calc::Utf8ToUtf16(line)) {
        return BatchLineError{"the line is not valid UTF-8"};
    }
    if (shape.count != kBatchFieldCount) {
        return BatchLineError{"expected 4 tab-separated fields (CAPACITY, HEIGHT, STOREYS, "
                              "RADIATOR), found " +
                              std::to_string(shape.count)};
    }
    // The tab is ASCII, so the fields of well-formed UTF-8 are well-formed UTF-8 themselves.
    const auto& fields = shape.fields;
    const auto assign = shape.ascii ? AssignAscii : AssignUtf16;
    const std::optional<int> radiator = RadiatorOf(fields[3], assign);
    if (!radiator) {
        return BatchLineError{"unknown radiator type '" + std::string(fields[3]) + "' (expected " +
                              std::string(kRadiatorChoices) + ")"};
    }
    assign(fields[0], row.capacity);
    assign(fields[1], row.height);
    assign(fields[2], row.storeys);
    row.radiatorIndex = *radiator;
    return std::nullopt;
}

std::variant<BatchRow, BatchLineError> ParseBatchLine(std::string_view line) {
    BatchRow row;
    if (std::optional<BatchLineError> error = ParseBatchLine(line, row)) {
        return *std::move(error);
    }
    return row;
}

} // namespace cli
