#include "batch.h"

#include "float_format.h"
#include "options.h"
#include "utf.h"
#include "visible.h"

#include <array>
#include <cstdint>
#include <ios>
#include <optional>
#include <string>
#include <string_view>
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

std::optional<BatchLineError> ParseBatchLine(std::string_view line,
                                             calc::TankVolumeInputs& inputs) {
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
    // The radiator as scripts mostly give it, a digit (the selector's item, which is the type's
    // value), is taken without decoding; a name is short enough to stay inside the string,
    // without an allocation.
    const std::string_view radiatorField = fields[3];
    const bool digit = radiatorField == "0" || radiatorField == "1";
    std::u16string radiatorName;
    if (!calc::AssignUtf16(fields[0], inputs.capacity) ||
        !calc::AssignUtf16(fields[1], inputs.height) ||
        !calc::AssignUtf16(fields[2], inputs.storeys) ||
        (!digit && !calc::AssignUtf16(radiatorField, radiatorName))) {
        return BatchLineError{std::string(kNotUtf8)};
    }
    const std::optional<calc::RadiatorType> radiator =
        digit ? static_cast<calc::RadiatorType>(radiatorField[0] - '0')
              : ParseRadiator(radiatorName);
    if (!radiator) {
        return BatchLineError{"unknown radiator type '" + Visible(radiatorField) + "' (expected " +
                              std::string(kRadiatorChoices) + ")"};
    }
    inputs.radiator = *radiator;
    return std::nullopt;
}

std::variant<calc::TankVolumeInputs, BatchLineError> ParseBatchLine(std::string_view line) {
    calc::TankVolumeInputs inputs;
    if (std::optional<BatchLineError> error = ParseBatchLine(line, inputs)) {
        return *std::move(error);
    }
    return inputs;
}

namespace {

// One run of batch mode: the streams, what is kept from row to row so that a row costs no
// allocation of the tool's own, and what the exit status depends on.
class BatchRun {
public:
    BatchRun(const Streams& streams, const calc::TFormatSettings& settings,
             const BatchOptions& options)
        : streams_(streams), settings_(settings), options_(options),
          reader_(streams.in, options.maxLineBytes) {
        results_.reserve(2 * kOutputChunk);
    }

    int Run() {
        for (;;) {
            const std::optional<ReadStatus> status = ReadLine();
            if (!status) {
                return kExitFailure;
            }
            if (*status == ReadStatus::End) {
                break;
            }
            ++lineNumber_;
            if (const std::optional<BatchLineError> error = AppendRow(*status)) {
                Diagnose(*error);
            }
            HandOver();
            if (!streams_.out) {
                return ReportWriteFailure();
            }
        }
        return Finish();
    }

private:
    // Reads the next line; nothing when the input failed, which is then reported after the
    // rows so far, which stand.
    std::optional<ReadStatus> ReadLine() {
        try {
            return reader_.Next();
        } catch (const std::ios_base::failure& failure) {
            Flush();
            streams_.err << kProgramName
                         << ": cannot read standard input: " << ReadFailureReason(failure) << "\n";
            return std::nullopt;
        }
    }

    // The line just read, without the byte order mark that may begin the input.
    [[nodiscard]] std::string_view LineText() const {
        std::string_view line = reader_.Line();
        if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        return line;
    }

    // Appends the line's row to the results: the result, with the working's columns if asked
    // for, or "error", a tab and the reason. Gives the error of a line that could not be
    // calculated at all, which is also to be diagnosed.
    std::optional<BatchLineError> AppendRow(ReadStatus status) {
        const std::size_t rowStart = results_.size();
        std::optional<BatchLineError> error =
            status == ReadStatus::TooLong
                ? BatchLineError{"the line is longer than " +
                                 std::to_string(options_.maxLineBytes) + " bytes"}
                : ParseBatchLine(LineText(), inputs_);
        if (error) {
            anyFailed_ = true;
            results_.append("error\t").append(error->message);
        } else if (!Evaluate(inputs_, settings_, results_, working_)) {
            anyFailed_ = true;
            results_.insert(rowStart, "error\t");
        } else {
            if (options_.tank) {
                AppendTankColumns(calc::SizeTank(working_, *options_.tank));
            }
            if (options_.explain) {
                AppendWorkingColumns(working_, settings_, scratch_, results_);
            }
        }
        results_.push_back('\n');
        return error;
    }

    void AppendTankColumns(const calc::TankSizing& sizing) {
        const calc::TankCells cells = calc::TankCellsOf(sizing, settings_);
        const auto append = [this](const std::u16string& cell) {
            results_.push_back('\t');
            calc::AppendUtf8(cell, results_);
        };
        if (options_.tankColumns) {
            append(cells.tank);
            append(cells.precharge);
        }
        if (options_.tank->check) {
            append(cells.vessel);
            append(cells.vesselTank);
        }
    }

    // The row goes to the output first: standard error is tied to standard output, which is
    // then flushed before the diagnostic, so that a row and its diagnostic appear in that order
    // where both streams meet.
    void Diagnose(const BatchLineError& error) {
        Deliver(streams_.out, results_);
        streams_.err << kProgramName << ": line " << lineNumber_ << ": " << error.message << '\n';
    }

    // Hands the results over when the input has nothing more for now, so that a program feeding
    // lines one at a time gets each answer at once, or when a chunk is full.
    void HandOver() {
        if (!reader_.InputPending()) {
            Flush();
        } else if (results_.size() >= kOutputChunk) {
            Deliver(streams_.out, results_);
        }
    }

    void Flush() {
        Deliver(streams_.out, results_);
        streams_.out.flush();
    }

    int ReportWriteFailure() {
        streams_.err << kProgramName << ": cannot write the results to standard output\n";
        return kExitFailure;
    }

    // The end of the input: the last results written, and the exit status.
    int Finish() {
        Flush();
        if (!streams_.out) {
            return ReportWriteFailure();
        }
        if (streams_.in.bad()) {
            streams_.err << kProgramName << ": cannot read standard input after line "
                         << lineNumber_ << "\n";
            return kExitFailure;
        }
        return anyFailed_ ? kExitFailure : kExitSuccess;
    }

    const Streams& streams_;
    const calc::TFormatSettings& settings_;
    const BatchOptions& options_;
    LineReader reader_;
    calc::TankVolumeInputs inputs_;
    calc::TankVolumeWorking working_;
    std::u16string scratch_;
    std::string results_;
    std::uintmax_t lineNumber_ = 0;
    bool anyFailed_ = false;
};

} // namespace

int RunBatch(const Streams& streams, const calc::TFormatSettings& settings,
             const BatchOptions& options) {
    return BatchRun(streams, settings, options).Run();
}

} // namespace cli
