/*
 * Turns the arguments into one run of the tool and its exit status. RunProgram catches exceptions
 * around RunCli, which parses the options, settles the decimal separator, reads the tank options
 * under it and then picks help, version, batch or a single calculation. A single calculation
 * converts the operands to UTF-16, evaluates them and hands the recorded working on to the tank
 * lines, so those follow only a successful evaluation. Results go to the output stream,
 * diagnostics to the error stream.
 */
#include "run.h"

#include "batch.h"
#include "cli_version.h"
#include "options.h"
#include "platform.h"
#include "tank_sizing.h"
#include "tank_volume.h"
#include "utf.h"
#include "visible.h"
#include "working_text.h"

#include <array>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <ios>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli {

namespace {

// Where the separator comes from without --separator, and how a batch is fed in, as users of
// the platform know them: the regional settings and `type` on Windows, the locale's variables
// and a pipe from printf elsewhere.
constexpr std::string_view kSeparatorSource =
    calc::kBuiltForWindows ? "separator of Windows' regional settings is used"
                           : "locale's separator is used (LC_ALL, LC_NUMERIC, LANG)";
// The doubled backslashes put \t and \n into the help as typed, for the shell's printf to turn
// into tabs and a line end. The row reads 100 kW, 3 m, 5 storeys, panel radiators.
constexpr std::string_view kBatchExampleInput =
    calc::kBuiltForWindows ? "type rows.txt" : "printf '100\\t3\\t5\\t0\\n'";

// The help as the tool prints it, with placeholders in braces for what is filled in: {program}
// the program's name, {max_line_mib} the longest batch line in MiB, {separator_source} and
// {batch_input} the platform's words.
constexpr std::string_view kHelpTemplate =
    R"help(Usage: {program} [OPTION]... [--] CAPACITY HEIGHT STOREYS RADIATOR
   or: {program} --batch [OPTION]...

Sizes the closed expansion tank of a hot-water heating installation
(Kapalı Genleşme Deposu Hesabı) and prints its volume in litres as the
calculator window shows it, for example: 97,608 lt

Arguments:
  CAPACITY   boiler capacity in kW, a decimal number such as 100 or 12,5
  HEIGHT     storey height in metres, a decimal number such as 3 or 2,75
  STOREYS    number of storeys, a whole number such as 5
  RADIATOR   0 or panel for panel radiators,
             1 or dokum (döküm) for cast sectional radiators; case is ignored

Options:
  --batch          read lines CAPACITY<TAB>HEIGHT<TAB>STOREYS<TAB>RADIATOR (UTF-8)
                   from standard input and write one line for each: the volume,
                   or "error", a tab and the reason; a line that cannot be
                   read (not UTF-8, not 4 fields, unknown radiator, over
                   {max_line_mib} MiB) is also reported on standard error with its number; a
                   byte order mark at the start of the input is skipped
  --explain        show the working: in place of the result, one line for each
                   step in Turkish, with its symbol, formula, operands and value:
                   H (storey height), N (storeys), h = N × H / 10,
                   P (capacity), W (8,3 × P or P × 12) and
                   V = 0,0336 × W × (h + 2), the volume; on a failure the
                   steps done before it. With --batch: each result is followed
                   by five more tab-separated columns, the values of H, N, h, P
                   and W in that order, after those of --tank and --standard
                   (failed lines stay as they are)
  --separator C    the decimal separator for reading the numbers and writing the
                   result (one character, such as , or .); without it the
                   {separator_source}
  --tank           also the tank to buy by the rule, the smallest size of the
                   series at least V as shown (above the largest size L, n×L
                   up to 1000 tanks), and the pre-charge to set on site,
                   p0 = max(pst + margin, 0,5 bar), where pst = Hst / 10 is
                   the static pressure in bar. Batch: two more columns after
                   V, the tank (100, or 2×1000) and p0; "-" where there is no
                   tank
  --standard [VALVE:TEMP]
                   also EN 12828's vessel volume beside the rule's, for a
                   safety valve set at VALVE bar (1 to 10) and a highest flow
                   temperature of TEMP °C (30 to 100), 3:90 when not given,
                   decimals in the separator in force (4,5:70): water's
                   expansion e from a 10 °C fill (Kell 1975), Ve = e × Vs with
                   Vs = 8,3 × P or P × 12, a reserve max(0,005 × Vs, 3 lt),
                   pe = VALVE − 0,5 bar up to 5 bar, else 0,9 × VALVE, and
                   Vn = (Ve + Vwr) × (pe + 1) / (pe − p0) with its tank. When
                   pe is not above p0 the valve is too low for the building:
                   "yetersiz" and the setting it must exceed. Above 100 °C
                   the pre-charge would also need water's vapour pressure,
                   which is left out. Batch: two more columns, Vn and its
                   tank, "yetersiz" in both where the valve is too low
  --static M       the static height Hst in metres (0 to 1000), from the tank
                   to the system's top, for a boiler room on the roof for
                   example; without it Hst = N × H, the boiler room at the
                   bottom of the building. Changes the pressures, never V
  --margin BAR     the pre-charge margin over pst, 0 to 1 bar, 0,2 when not
                   given
  --sizes L,L,...  the tank series, whole litres, positive and increasing;
                   8,12,18,24,35,50,80,100,150,200,250,300,400,500,600,800,1000
                   when not given. --static, --margin and --sizes need --tank
                   or --standard
  --               end of options: values beginning with - may follow (-10)
  -h, --help       show this help and exit
  --version        show the version and exit

In single mode each of --tank and --standard adds a line in Turkish after V's;
--explain also shows what the rule assumes (Hst, pst, its p0 = pst and
pe = p0 + 1 bar, and the safety valve that presumes) and each step of the check.

Control characters of the input are shown escaped in messages, as \x1B.

Exit status:
  0  the volume was calculated (batch: for every line)
  1  the calculation failed (batch: on at least one line), standard input
     could not be read, or the output could not be written
  2  the command line is wrong

Examples:
  One building, the comma as the decimal separator:
    {program} --separator , 100 3 5 panel
  A negative storey count, after --, with the working:
    {program} --separator . --explain -- 100 3 -10 dokum
  The tank, and the standard's check with a 6 bar valve at 90 °C:
    {program} --separator , --tank --standard 6:90 250 3 10 dokum
  Many buildings, one tab-separated line each:
    {batch_input} | {program} --batch --separator ,
)help";

// `text` with every placeholder of `values` replaced by its value.
std::string Filled(std::string text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    // The pairs are applied in order, so a value that held a later pair's placeholder would have
    // it filled in too.
    for (const auto& [placeholder, value] : values) {
        // The search resumes behind the inserted value, so a value containing its own placeholder
        // cannot loop forever. In "Usage: {program}" the match is at 7, the 12 characters of
        // genlesme-cli go in, and the next search starts at 19.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

std::string HelpText() {
    // Integer division: a limit that is not a whole number of MiB would be shown rounded down, 1.5
    // MiB as 1. The pairs below hold only views, so this string must live until Filled returns.
    const std::string maxLineMib = std::to_string(kMaxLineBytes / (std::size_t{1024} * 1024));
    return Filled(std::string(kHelpTemplate), {{"{program}", kProgramName},
                                               {"{max_line_mib}", maxLineMib},
                                               {"{separator_source}", kSeparatorSource},
                                               {"{batch_input}", kBatchExampleInput}});
}

std::string VersionText() {
    return std::string(kProgramName) + " " + std::string(kVersion) + "\n";
}

// The message is escaped here as a whole, so callers pass quoted arguments as they came. Nothing
// goes to the output stream, and the status is 2.
int ReportUsageError(std::ostream& err, const std::string& message) {
    err << kProgramName << ": " << Visible(message) << "\n"
        << "Try '" << kProgramName << " --help' for more information.\n";
    return kExitUsage;
}

// Neither flushes nor tests the stream; a failed write stays in its state until RunSingle checks
// it at the end.
void WriteLines(std::ostream& out, const std::vector<std::u16string>& lines) {
    for (const std::u16string& line : lines) {
        out << calc::Utf16ToUtf8(line) << "\n";
    }
}

// The lines that follow V's (or its working's) for --tank and --standard, and with --explain
// the working of the tank and the check before them.
void WriteTankLines(std::ostream& out, const Options& options, const calc::TankOptions& tank,
                    const calc::TankVolumeWorking& working, const calc::TFormatSettings& settings) {
    const calc::TankSizing sizing = calc::SizeTank(working, tank);
    if (options.explain) {
        WriteLines(out, calc::AssumptionLines(sizing, settings));
        if (options.tank) {
            WriteLines(out, calc::TankWorkingLines(sizing, settings));
        }
        // Called without looking at --standard, like CheckLines below; what they return is decided
        // from the sizing and the settings alone.
        WriteLines(out, calc::CheckWorkingLines(sizing, settings));
    }
    // This function also runs for --explain alone, so the tank line needs its own test of --tank.
    if (options.tank) {
        out << calc::Utf16ToUtf8(calc::TankLine(sizing, settings)) << "\n";
        if (options.explain) {
            WriteLines(out, calc::NoteLines(sizing, settings));
        }
    }
    WriteLines(out, calc::CheckLines(sizing, settings));
}

// Operands that are not UTF-8 or name no radiator end as usage errors with status 2 before
// anything is calculated or printed, while a failed calculation ends with status 1.
int RunSingle(const Options& options, const Streams& streams, const calc::TFormatSettings& settings,
              const std::optional<calc::TankOptions>& tank) {
    const bool explain = options.explain;
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    calc::TankVolumeInputs inputs;
    std::u16string radiatorName;
    // In command-line order, since the index also selects from options.operands, which must hold
    // at least four entries here. The numbers stay text, to be read under the separator in
    // settings; the radiator has its own string because it must become an item number first.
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
    const std::optional<calc::RadiatorType> radiator = ParseRadiator(radiatorName);
    if (!radiator) {
        return ReportUsageError(err, "unknown radiator type '" + options.operands[3] +
                                         "' (expected " + std::string(kRadiatorChoices) + ")");
    }
    inputs.radiator = *radiator;
    std::string text;
    calc::TankVolumeWorking working;
    // Afterwards text holds either the volume or the failure message, and working the steps that
    // were completed.
    const bool calculated = Evaluate(inputs, settings, text, working);
    // Comes before the test of calculated, so that a failed run still shows the steps done before
    // the failure.
    if (explain) {
        // The working replaces the result line: its last line ends with the result.
        WriteLines(out, calc::WorkingLines(working, inputs.radiator, settings));
        // Pushes the steps out before an error message is written, so the two keep their order
        // when both streams go to one terminal.
        out << std::flush;
    }
    if (!calculated) {
        // Evaluate has already escaped the message, so it is printed without another Visible.
        err << kProgramName << ": " << text << "\n";
        return kExitFailure;
    }
    if (!explain) {
        out << text << "\n";
    }
    if (tank) {
        WriteTankLines(out, options, *tank, working, settings);
    } else if (explain) {
        // What the result assumes, even when no tank was asked for.
        WriteTankLines(out, options, calc::TankOptions{}, working, settings);
    }
    // Buffered text can fail as late as the flush, on a full disk for instance, so the state is
    // tested after it; testing first could return success for a result that was never written.
    out << std::flush;
    if (!out) {
        err << kProgramName << ": cannot write the result to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

// Serves --help and --version with the same flush-then-test order as RunSingle, so a help text
// that cannot be written gives status 1.
int WriteText(const Streams& streams, const std::string& text) {
    streams.out << text << std::flush;
    if (!streams.out) {
        streams.err << kProgramName << ": cannot write to standard output\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

} // namespace

// The order matters: options first, then the separator, then the tank options, then the mode. A
// usage error at either parsing step returns before any output.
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
    // Needs the final separator, because values such as 4,5:70 are read with it. It also runs
    // before the mode is looked at, so a UsageError here ends the run in any mode.
    const auto tankOptions = TankOptionsOf(options, settings.DecimalSeparator);
    if (const auto* error = std::get_if<UsageError>(&tankOptions)) {
        return ReportUsageError(streams.err, error->message);
    }
    const auto& tank = std::get<std::optional<calc::TankOptions>>(tankOptions);
    // Has no default, so a compiler can warn when a Mode is added without a case; such a value
    // would otherwise run as a single calculation.
    switch (options.mode) {
    case Mode::Help:
        return WriteText(streams, HelpText());
    case Mode::Version:
        return WriteText(streams, VersionText());
    case Mode::Batch:
        // tankColumns travels apart from tank, since tank options may be present when --tank
        // itself was not given.
        return RunBatch(streams, settings,
                        {.explain = options.explain, .tankColumns = options.tank, .tank = tank});
    case Mode::Single:
        break;
    }
    return RunSingle(options, streams, settings, tank);
}

// Call it before anything has used the standard streams: the effect of sync_with_stdio after the
// first input or output is implementation-defined.
int RunProgram(std::span<const std::string_view> args, const Streams& streams) {
    // The streams are used through iostreams only; unsynchronised they are buffered, which
    // batch mode needs to stream large inputs quickly.
    std::ios::sync_with_stdio(false);
    // FormatSettingsFromLocale is called inside the try, so its exceptions are reported too.
    // Output already written stays written, and the status is 1 whichever step threw.
    try {
        return RunCli(args, streams, calc::FormatSettingsFromLocale());
    } catch (const std::exception& failure) {
        // Only running out of memory is expected here; report it instead of aborting.
        streams.err << kProgramName << ": " << failure.what() << '\n';
        return kExitFailure;
    }
}

} // namespace cli
