#include "batch.h"

#include "batch_line.h"
#include "evaluate.h"
#include "exit_status.h"
#include "line_reader.h"
#include "program_name.h"

#include <cstdint>
#include <optional>
#include <string>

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

} // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const calc::TFormatSettings& settings, std::size_t maxLineBytes) {
    LineReader reader(in, maxLineBytes);
    // Kept from row to row, so that a row costs no allocation of the tool's own.
    BatchRow row;
    std::string results;
    results.reserve(2 * kOutputChunk);
    std::uintmax_t lineNumber = 0;
    bool anyFailed = false;
    for (;;) {
        const ReadStatus status = reader.Next();
        if (status == ReadStatus::End) {
            break;
        }
        ++lineNumber;
        const std::size_t rowStart = results.size();
        const std::optional<BatchLineError> error =
            status == ReadStatus::TooLong ? BatchLineError{"the line is longer than " +
                                                           std::to_string(maxLineBytes) + " bytes"}
                                          : ParseBatchLine(reader.Line(), row);
        if (error) {
            anyFailed = true;
            results.append("error\t").append(error->message);
        } else if (!Evaluate(row.capacity, row.height, row.storeys, row.radiatorIndex, settings,
                             results)) {
            anyFailed = true;
            results.insert(rowStart, "error\t");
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
        err << kProgramName << ": reading standard input failed after line " << lineNumber << "\n";
        return kExitFailure;
    }
    return anyFailed ? kExitFailure : kExitSuccess;
}

} // namespace cli
