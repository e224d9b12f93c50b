#include "run.h"

#include "batch.h"
#include "evaluate.h"
#include "exit_status.h"
#include "help.h"
#include "options.h"
#include "program_name.h"
#include "radiator.h"
#include "utf.h"

#include <array>
#include <optional>
#include <string>

namespace cli {

namespace {

int ReportUsageError(std::ostream& err, const std::string& message) {
    err << kProgramName << ": " << message << "\n"
        << "Try '" << kProgramName << " --help' for more information.\n";
    return kExitUsage;
}

int RunSingle(const Options& options, std::ostream& out, std::ostream& err,
              const calc::TFormatSettings& settings) {
    constexpr std::array<std::string_view, 4> kNames = {"CAPACITY", "HEIGHT", "STOREYS",
                                                        "RADIATOR"};
    std::array<std::u16string, 4> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::optional<std::u16string> value = calc::Utf8ToUtf16(options.operands[i]);
        if (!value) {
            return ReportUsageError(err, std::string(kNames[i]) + " is not valid UTF-8");
        }
        values[i] = *std::move(value);
    }
    const std::optional<int> radiator = ParseRadiator(values[3]);
    if (!radiator) {
        return ReportUsageError(err, "unknown radiator type '" + options.operands[3] +
                                         "' (expected " + std::string(kRadiatorChoices) + ")");
    }
    std::string text;
    if (!Evaluate(values[0], values[1], values[2], *radiator, settings, text)) {
        err << kProgramName << ": " << text << "\n";
        return kExitFailure;
    }
    out << text << "\n" << std::flush;
    if (!out) {
        err << kProgramName << ": cannot write the result to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

int WriteText(std::ostream& out, std::ostream& err, const std::string& text) {
    out << text << std::flush;
    if (!out) {
        err << kProgramName << ": cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

} // namespace

int RunCli(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
           std::ostream& err, const calc::TFormatSettings& localeSettings) {
    const auto parsed = ParseOptions(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return ReportUsageError(err, error->message);
    }
    const auto& options = std::get<Options>(parsed);
    calc::TFormatSettings settings = localeSettings;
    if (options.separator) {
        settings.DecimalSeparator = *options.separator;
    }
    switch (options.mode) {
    case Mode::Help:
        return WriteText(out, err, HelpText());
    case Mode::Version:
        return WriteText(out, err, VersionText());
    case Mode::Batch:
        return RunBatch(in, out, err, settings);
    case Mode::Single:
        break;
    }
    return RunSingle(options, out, err, settings);
}

} // namespace cli
