// genlesme-cli's batch input: the parser of one line and the batch run over many.
//
// Input: the bytes of standard input. Properties:
//   - parsing a line takes work linear in its length and looks at no byte more than a few
//     times, and so does the whole run;
//   - a line is split exactly as a plain reading of the format says: well-formed UTF-8, four
//     tab-separated fields with the texts kept byte for byte, a known radiator name;
//   - the run writes exactly one line per input line: a rendered result followed by " lt", or
//     "error", a tab and a reason.

#include "batch.h"
#include "check.h"
#include "rendering.h"
#include "utf.h"
#include "work_probe.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::Check;

constexpr fuzz::LinearBound kLineBound{.perUnit = 64, .fixed = 2000, .readsPerUnit = 16};
// A whole run: the calculation's fixed cost comes once per line.
constexpr std::uint64_t kRunPerByte = 64;
constexpr std::uint64_t kRunPerLine = 2000;
// Short, so that the fuzzer reaches the over-long lines too.
constexpr std::size_t kMaxLineBytes = 64;

std::string Escaped(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// The bytes from `low` to `high`, both included.
struct ByteRange {
    unsigned low;
    unsigned high;
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), spelt out
// from the table of well-formed byte sequences.
bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const auto in = [&bytes](std::size_t n, ByteRange range) {
        if (n >= bytes.size()) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(bytes[n]);
        return byte >= range.low && byte <= range.high;
    };
    while (i < bytes.size()) {
        if (in(i, {0x00, 0x7F})) {
            i += 1;
        } else if (in(i, {0xC2, 0xDF}) && in(i + 1, {0x80, 0xBF})) {
            i += 2;
        } else if ((in(i, {0xE0, 0xE0}) && in(i + 1, {0xA0, 0xBF})) ||
                   (in(i, {0xE1, 0xEC}) && in(i + 1, {0x80, 0xBF})) ||
                   (in(i, {0xED, 0xED}) && in(i + 1, {0x80, 0x9F})) ||
                   (in(i, {0xEE, 0xEF}) && in(i + 1, {0x80, 0xBF}))) {
            if (!in(i + 2, {0x80, 0xBF})) {
                return false;
            }
            i += 3;
        } else if ((in(i, {0xF0, 0xF0}) && in(i + 1, {0x90, 0xBF})) ||
                   (in(i, {0xF1, 0xF3}) && in(i + 1, {0x80, 0xBF})) ||
                   (in(i, {0xF4, 0xF4}) && in(i + 1, {0x80, 0x8F}))) {
            if (!in(i + 2, {0x80, 0xBF}) || !in(i + 3, {0x80, 0xBF})) {
                return false;
            }
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

bool IsRadiatorName(std::string_view field) {
    std::string folded;
    for (const char c : field) {
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Ö and Ü fold to ö and ü: C3 96 -> C3 B6, C3 9C -> C3 BC.
    for (std::size_t i = 0; i + 1 < folded.size(); ++i) {
        if (folded[i] == '\xC3' && (folded[i + 1] == '\x96' || folded[i + 1] == '\x9C')) {
            folded[i + 1] = static_cast<char>(folded[i + 1] + 0x20);
        }
    }
    return folded == "0" || folded == "1" || folded == "panel" || folded == "dokum" ||
           folded == "d\xC3\xB6k\xC3\xBCm";
}

void CheckLine(std::string_view line) {
    fuzz::BeginWork({line});
    const auto parsed = cli::ParseBatchLine(line);
    fuzz::CheckLinear(fuzz::EndWork(), line.size(), kLineBound);

    std::string_view content = line;
    if (content.ends_with('\r')) {
        content.remove_suffix(1);
    }
    const auto* row = std::get_if<calc::TankVolumeInputs>(&parsed);
    const auto* error = std::get_if<cli::BatchLineError>(&parsed);
    const std::string shown = "'" + Escaped(line) + "'";
    if (!IsUtf8(content)) {
        Check(error != nullptr && error->message.find("UTF-8") != std::string::npos,
              "not refused as ill-formed UTF-8: " + shown);
        return;
    }
    const std::vector<std::string_view> fields = SplitAt(content, '\t');
    if (fields.size() != 4) {
        Check(error != nullptr &&
                  error->message.ends_with("found " + std::to_string(fields.size())),
              "not refused for its " + std::to_string(fields.size()) + " fields: " + shown);
        return;
    }
    if (!IsRadiatorName(fields[3])) {
        Check(error != nullptr && error->message.starts_with("unknown radiator type"),
              "radiator name not refused: " + shown);
        return;
    }
    Check(row != nullptr, "refused: " + shown);
    Check(calc::Utf16ToUtf8(row->capacity) == fields[0] &&
              calc::Utf16ToUtf8(row->height) == fields[1] &&
              calc::Utf16ToUtf8(row->storeys) == fields[2],
          "fields not kept as written: " + shown);
    Check(row->radiator == (fields[3] == "0" || fields[3][0] == 'p' || fields[3][0] == 'P'
                                ? calc::RadiatorType::Panel
                                : calc::RadiatorType::CastSectional),
          "wrong radiator item: " + shown);
}

void CheckRun(std::string_view input) {
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const calc::TFormatSettings settings{u'.'};
    const std::vector<std::string_view> lines = SplitAt(input, '\n');
    // A final line feed ends the last line rather than starting an empty one.
    const std::size_t lineCount = lines.size() - (lines.back().empty() ? 1 : 0);

    fuzz::BeginWork({input});
    static_cast<void>(cli::RunBatch({.in = in, .out = out, .err = err}, settings,
                                    {.maxLineBytes = kMaxLineBytes}));
    const fuzz::WorkCount work = fuzz::EndWork();
    Check(work.loads <= kRunPerByte * input.size() + kRunPerLine * (lineCount + 1),
          "batch run beyond linear work: " + std::to_string(work.loads) + " loads for " +
              std::to_string(input.size()) + " bytes in " + std::to_string(lineCount) + " lines");

    const std::string output = out.str();
    Check(static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n')) == lineCount,
          "not one output line per input line: '" + Escaped(output) + "'");
    std::vector<std::string_view> results = SplitAt(output, '\n');
    results.pop_back();
    for (const std::string_view result : results) {
        if (result.starts_with("error\t")) {
            const std::string_view reason = result.substr(6);
            Check(!reason.empty(), "an error without its reason");
            // What the input held is quoted with its control characters escaped, so that a
            // reason can neither drive a terminal nor add a column.
            Check(std::none_of(reason.begin(), reason.end(),
                               [](char c) {
                                   const auto byte = static_cast<unsigned char>(c);
                                   return byte < 0x20 || byte == 0x7F;
                               }),
                  "a control character in the reason: '" + Escaped(result) + "'");
            continue;
        }
        const auto text = calc::Utf8ToUtf16(result);
        Check(text && text->ends_with(u" lt") &&
                  fuzz::IsRenderedNumber(std::u16string_view(*text).substr(0, text->size() - 3),
                                         settings.DecimalSeparator),
              "not a result: '" + Escaped(result) + "'");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const std::string_view line : SplitAt(input, '\n')) {
        CheckLine(line);
    }
    CheckRun(input);
    return 0;
}
