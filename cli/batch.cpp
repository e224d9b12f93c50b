#include "batch.h"

#include "float_format.h"
#include "options.h"
#include "utf.h"
#include "visible.h"

#include <array>
#include <cstdint>
#include <ios>
#include <system_error>
#include <utility>

namespace cli {

namespace {

// The results are gathered and handed to the output stream in pieces of about this size: one
// call per piece instead of one per row.
constexpr std::size_t kOutputChunk = 8192;

// Hands the gathered results to `out` and empties `results`.
void Deliver(std::ostream& out, std::string& results) {
    out.write(results.data(), static_cast<std::streamsize>(results.size()));
    results.clear();
}

constexpr std::string_view kNotUtf8 = "the line is not valid UTF-8";

// What Windows editors and spreadsheets' "UTF-8 text" exports put before the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Why the input could not be read, in the system's words where the failure carries them ("Is a
// directory", "Bad file descriptor") rather than the stream library's.
std::string ReadFailureReason(const std::ios_base::failure& failure) {
    const std::error_code code = failure.code();
    if (code && code.category() != std::iostream_category()) {
        return code.message();
    }
    return "read error";
}

// Appends the working's values after a result, as more tab-separated columns: H, N, h, P, W.
void AppendWorkingColumns(const calc::TankVolumeWorking& working,
                          const calc::TFormatSettings& settings, std::u16string& scratch,
                          std::string& results) {
    const auto appendNumber = [&](double value) {
        scratch.clear();
        calc::AppendGeneral15(scratch, value, settings);
        results.push_back('\t');
        calc::AppendUtf8(scratch, results);
    };
    appendNumber(working.height);
    results.push_back('\t');
    results.append(std::to_string(working.storeys));
    appendNumber(working.heightTerm);
    appendNumber(working.capacity);
    appendNumber(working.radiatorTerm);
}

} // namespace

std::optional<BatchLineError> ParseBatchLine(std::string_view line, Inputs& inputs) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // A tab byte is a tab in any UTF-8, so the line is split before it is decoded: the line is
    // well-formed exactly when its fields are, and each field is decoded once, straight into
    // the string it goes to.
    std::array<std::string_view, kBatchFieldCount> fields;
    std::size_t count = 0;
    std::string_view rest = line;
    for (;;) {
        const std::size_t tab = rest.find('\t');
        if (count < fields.size()) {
            fields[count] = rest.substr(0, tab);
        }
        ++count;
        if (tab == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(tab + 1);
    }
    if (count != kBatchFieldCount) {
        // A line that is not UTF-8 is told so first, whatever its fields. Decoded into a string
        // of `inputs`, which holds nothing of use after an error anyway.
        if (!calc::AssignUtf16(line, inputs.capacity)) {
            return BatchLineError{std::string(kNotUtf8)};
        }
        return BatchLineError{"expected 4 tab-separated fields (CAPACITY, HEIGHT, STOREYS, "
                              "RADIATOR), found " +
                              std::to_string(count)};
    }
    // The radiator as scripts mostly give it, a digit, is taken without decoding; a name is
    // short enough to stay inside the string, without an allocation.
    const std::string_view radiatorField = fields[3];
    const bool digit = radiatorField == "0" || radiatorField == "1";
    std::u16string radiatorName;
    if (!calc::AssignUtf16(fields[0], inputs.capacity) ||
        !calc::AssignUtf16(fields[1], inputs.height) ||
        !calc::AssignUtf16(fields[2], inputs.storeys) ||
        (!digit && !calc::AssignUtf16(radiatorField, radiatorName))) {
        return BatchLineError{std::string(kNotUtf8)};
    }
    const std::optional<int> radiator =
        digit ? std::optional<int>(radiatorField[0] - '0') : ParseRadiator(radiatorName);
    if (!radiator) {
        return BatchLineError{"unknown radiator type '" + Visible(radiatorField) + "' (expected " +
                              std::string(kRadiatorChoices) + ")"};
    }
    inputs.radiatorIndex = *radiator;
    return std::nullopt;
}

std::variant<Inputs, BatchLineError> ParseBatchLine(std::string_view line) {
    Inputs inputs;
    if (std::optional<BatchLineError> error = ParseBatchLine(line, inputs)) {
        return *std::move(error);
    }
    return inputs;
}

int RunBatch(const Streams& streams, const calc::TFormatSettings& settings,
             const BatchOptions& options) {
    std::istream& in = streams.in;
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    LineReader reader(in, options.maxLineBytes);
    // Kept from row to row, so that a row costs no allocation of the tool's own.
    Inputs inputs;
    calc::TankVolumeWorking working;
    std::u16string scratch;
    std::string results;
    results.reserve(2 * kOutputChunk);
    std::uintmax_t lineNumber = 0;
    bool anyFailed = false;
    for (;;) {
        ReadStatus status = ReadStatus::End;
        try {
            status = reader.Next();
        } catch (const std::ios_base::failure& failure) {
            // The rows so far stand; the diagnostic follows them.
            Deliver(out, results);
            out.flush();
            err << kProgramName << ": cannot read standard input: " << ReadFailureReason(failure)
                << "\n";
            return kExitFailure;
        }
        if (status == ReadStatus::End) {
            break;
        }
        ++lineNumber;
        std::string_view line = reader.Line();
        if (lineNumber == 1 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        const std::size_t rowStart = results.size();
        const std::optional<BatchLineError> error =
            status == ReadStatus::TooLong
                ? BatchLineError{"the line is longer than " + std::to_string(options.maxLineBytes) +
                                 " bytes"}
                : ParseBatchLine(line, inputs);
        if (error) {
            anyFailed = true;
            results.append("error\t").append(error->message);
        } else if (!Evaluate(inputs, settings, results, working)) {
            anyFailed = true;
            results.insert(rowStart, "error\t");
        } else if (options.explain) {
            AppendWorkingColumns(working, settings, scratch, results);
        }
        results.push_back('\n');
        if (error) {
            // The row goes to `out` first: standard error is tied to standard output, which is
            // then flushed before the diagnostic, so that a row and its diagnostic appear in
            // that order where both streams meet.
            Deliver(out, results);
            err << kProgramName << ": line " << lineNumber << ": " << error->message << '\n';
        }
        if (!reader.InputPending()) {
            Deliver(out, results);
            out.flush();
        } else if (results.size() >= kOutputChunk) {
            Deliver(out, results);
        }
        if (!out) {
            err << kProgramName << ": cannot write the results to standard output\n";
            return kExitFailure;
        }
    }
    Deliver(out, results);
    out.flush();
    if (!out) {
        err << kProgramName << ": cannot write the results to standard output\n";
        return kExitFailure;
    }
    if (in.bad()) {
        err << kProgramName << ": cannot read standard input after line " << lineNumber << "\n";
        return kExitFailure;
    }
    return anyFailed ? kExitFailure : kExitSuccess;
}

} // namespace cli
