#include "batch.h"

#include "batch_line.h"
#include "evaluate.h"
#include "exit_status.h"
#include "line_reader.h"
#include "program_name.h"

#include <cstdint>
#include <string>

namespace cli {

namespace {

// True when reading on would have to wait for the input source.
bool InputPending(std::istream& in) {
    std::streambuf* const buffer = in.rdbuf();
    return buffer != nullptr && buffer->in_avail() > 0;
}

} // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const calc::TFormatSettings& settings, std::size_t maxLineBytes) {
    std::string line;
    std::uintmax_t lineNumber = 0;
    bool anyFailed = false;
    for (;;) {
        const ReadStatus status = ReadLine(in, line, maxLineBytes);
        if (status == ReadStatus::End) {
            break;
        }
        ++lineNumber;
        std::variant<BatchRow, BatchLineError> parsed =
            status == ReadStatus::TooLong ? BatchLineError{"the line is longer than " +
                                                           std::to_string(maxLineBytes) + " bytes"}
                                          : ParseBatchLine(line);
        if (const auto* error = std::get_if<BatchLineError>(&parsed)) {
            anyFailed = true;
            out << "error\t" << error->message << '\n';
            err << kProgramName << ": line " << lineNumber << ": " << error->message << '\n';
        } else {
            const auto& row = std::get<BatchRow>(parsed);
            const auto result =
                Evaluate(row.capacity, row.height, row.storeys, row.radiatorIndex, settings);
            if (const auto* failure = std::get_if<CalculationFailure>(&result)) {
                anyFailed = true;
                out << "error\t" << failure->message << '\n';
            } else {
                out << std::get<std::string>(result) << '\n';
            }
        }
        if (!InputPending(in)) {
            out.flush();
        }
        if (!out) {
            err << kProgramName << ": cannot write the results to standard output\n";
            return kExitFailure;
        }
    }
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
