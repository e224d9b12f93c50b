#include "run.h"

#include "batch.h"
#include "cli_version.h"
#include "exceptions.h"
#include "options.h"
#include "tank_volume.h"
#include "utf.h"
#include "visible.h"
#include "working_text.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace cli {

namespace {

// Where the separator comes from without --separator, and how a batch is fed in, as users of
// the platform know them: the regional settings and `type` on Windows, the locale's variables
// and a pipe from printf elsewhere.
#ifdef _WIN32
constexpr std::string_view kSeparatorSource = "separator of Windows' regional settings is used";
constexpr std::string_view kBatchExampleInput = "type rows.txt";
#else
constexpr std::string_view kSeparatorSource =
    "locale's separator is used (LC_ALL, LC_NUMERIC, LANG)";
constexpr std::string_view kBatchExampleInput = "printf '100\\t3\\t5\\t0\\n'";
#endif

std::string HelpText() {
    const std::string name(kProgramName);
    return "Usage: " + name +
           " [--separator C] [--explain] [--] CAPACITY HEIGHT STOREYS RADIATOR\n"
           "   or: " +
           name +
           " --batch [--separator C] [--explain]\n"
           "\n"
           "Sizes the closed expansion tank of a hot-water heating installation\n"
           "(Kapal\u0131 Genle\u015Fme Deposu Hesab\u0131) and prints its volume in litres as the\n"
           "calculator window shows it, for example: 97,608 lt\n"
           "\n"
           "Arguments:\n"
           "  CAPACITY   boiler capacity in kW, a decimal number such as 100 or 12,5\n"
           "  HEIGHT     storey height in metres, a decimal number such as 3 or 2,75\n"
           "  STOREYS    number of storeys, a whole number such as 5\n"
           "  RADIATOR   0 or panel for panel radiators,\n"
           "             1 or dokum (d\u00F6k\u00FCm) for cast sectional radiators; case is "
           "ignored\n"
           "\n"
           "Options:\n"
           "  --batch          read lines CAPACITY<TAB>HEIGHT<TAB>STOREYS<TAB>RADIATOR (UTF-8)\n"
           "                   from standard input and write one line for each: the volume,\n"
           "                   or \"error\", a tab and the reason; a line that cannot be\n"
           "                   read (not UTF-8, not 4 fields, unknown radiator, over\n"
           "                   " +
           std::to_string(kMaxLineBytes / (std::size_t{1024} * 1024)) +
           " MiB) is also reported on standard error with its number; a\n"
           "                   byte order mark at the start of the input is skipped\n"
           "  --explain        show the working: in place of the result, one line for each\n"
           "                   step in Turkish, with its symbol, formula, operands and value:\n"
           "                   H (storey height), N (storeys), h = N \u00D7 H / 10,\n"
           "                   P (capacity), W (8,3 \u00D7 P or P \u00D7 12) and\n"
           "                   V = 0,0336 \u00D7 W \u00D7 (h + 2), the volume; on a failure the\n"
           "                   steps done before it. With --batch: each result is followed\n"
           "                   by five more tab-separated columns, the values of H, N, h, P\n"
           "                   and W in that order (failed lines stay as they are)\n"
           "  --separator C    the decimal separator for reading the numbers and writing the\n"
           "                   result (one character, such as , or .); without it the\n"
           "                   " +
           std::string(kSeparatorSource) +
           "\n"
           "  --               end of options: values beginning with - may follow (-10)\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Control characters of the input are shown escaped in messages, as \\x1B.\n"
           "\n"
           "Exit status:\n"
           "  0  the volume was calculated (batch: for every line)\n"
           "  1  the calculation failed (batch: on at least one line), standard input\n"
           "     could not be read, or the output could not be written\n"
           "  2  the command line is wrong\n"
           "\n"
           "Examples:\n"
           "  One building, the comma as the decimal separator:\n"
           "    " +
           name +
           " --separator , 100 3 5 panel\n"
           "  A negative storey count, after --, with the working:\n"
           "    " +
           name +
           " --separator . --explain -- 100 3 -10 dokum\n"
           "  Many buildings, one tab-separated line each:\n"
           "    " +
           std::string(kBatchExampleInput) + " | " + name + " --batch --separator ,\n";
}

std::string VersionText() {
    return std::string(kProgramName) + " " + std::string(kVersion) + "\n";
}

int ReportUsageError(std::ostream& err, const std::string& message) {
    err << kProgramName << ": " << Visible(message) << "\n"
        << "Try '" << kProgramName << " --help' for more information.\n";
    return kExitUsage;
}

int RunSingle(const Options& options, const Streams& streams,
              const calc::TFormatSettings& settings) {
    const bool explain = options.explain;
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    Inputs inputs;
    std::u16string radiatorName;
    const std::array<std::pair<std::string_view, std::u16string*>, 4> operands = {{
        {"CAPACITY", &inputs.capacity},
        {"HEIGHT", &inputs.height},
        {"STOREYS", &inputs.storeys},
        {"RADIATOR", &radiatorName},
    }};
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (!calc::AssignUtf16(options.operands[i], *operands[i].second)) {
            return ReportUsageError(err, std::string(operands[i].first) + " is not valid UTF-8");
        }
    }
    const std::optional<int> radiator = ParseRadiator(radiatorName);
    if (!radiator) {
        return ReportUsageError(err, "unknown radiator type '" + options.operands[3] +
                                         "' (expected " + std::string(kRadiatorChoices) + ")");
    }
    inputs.radiatorIndex = *radiator;
    std::string text;
    calc::TankVolumeWorking working;
    const bool calculated = Evaluate(inputs, settings, text, working);
    if (explain) {
        // The working replaces the result line: its last line ends with the result.
        for (const std::u16string& line :
             calc::WorkingLines(working, inputs.radiatorIndex, settings)) {
            out << calc::Utf16ToUtf8(line) << "\n";
        }
        out << std::flush;
    }
    if (!calculated) {
        err << kProgramName << ": " << text << "\n";
        return kExitFailure;
    }
    if (!explain) {
        out << text << "\n";
    }
    out << std::flush;
    if (!out) {
        err << kProgramName << ": cannot write the result to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

int WriteText(const Streams& streams, const std::string& text) {
    streams.out << text << std::flush;
    if (!streams.out) {
        streams.err << kProgramName << ": cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

} // namespace

int RunCli(std::span<const std::string_view> args, const Streams& streams,
           const calc::TFormatSettings& localeSettings) {
    const auto parsed = ParseOptions(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        return ReportUsageError(streams.err, error->message);
    }
    const auto& options = std::get<Options>(parsed);
    calc::TFormatSettings settings = localeSettings;
    if (options.separator) {
        settings.DecimalSeparator = *options.separator;
    }
    switch (options.mode) {
    case Mode::Help:
        return WriteText(streams, HelpText());
    case Mode::Version:
        return WriteText(streams, VersionText());
    case Mode::Batch:
        return RunBatch(streams, settings, {.explain = options.explain});
    case Mode::Single:
        break;
    }
    return RunSingle(options, streams, settings);
}

bool Evaluate(const Inputs& inputs, const calc::TFormatSettings& settings, std::string& text,
              calc::TankVolumeWorking& working) {
    try {
        calc::AppendUtf8(calc::CalculateTankVolume(inputs.height, inputs.storeys, inputs.capacity,
                                                   inputs.radiatorIndex, settings, working),
                         text);
        return true;
    } catch (const calc::Exception& failure) {
        // The message quotes the input, which may hold anything.
        text += Visible(calc::Utf16ToUtf8(failure.Message()));
        return false;
    }
}

bool Evaluate(const Inputs& inputs, const calc::TFormatSettings& settings, std::string& text) {
    calc::TankVolumeWorking working;
    return Evaluate(inputs, settings, text, working);
}

} // namespace cli
