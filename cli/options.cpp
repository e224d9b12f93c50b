/*
 * Turns the command line into Options or a UsageError, in two steps. ParseOptions walks the
 * arguments once from left to right and checks the operand count at the end; it settles the
 * separator but keeps the values of --standard, --static, --margin and --sizes as raw text.
 * TankOptionsOf reads those texts afterwards, with the separator its caller passes in. Errors come
 * back as values, and the first one found ends the work. ParseRadiator stands apart from both and
 * looks a radiator name up in a fixed table.
 */
#include "options.h"

#include "item_completion.h"
#include "utf.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cli {

namespace {

constexpr std::string_view kSeparatorOption = "--separator";

// True for -10, -.5 and -,5, but not for -x. It only decides whether UnknownOption adds its hint;
// the argument is refused either way.
bool LooksLikeNumber(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' &&
           ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.' || arg[1] == ',');
}

UsageError UnknownOption(std::string_view arg) {
    std::string message = "unknown option '" + std::string(arg) + "'";
    if (LooksLikeNumber(arg)) {
        message += " (to pass a negative value, put '--' before the values)";
    }
    return UsageError{message};
}

// Checks the number of operands for the mode asked for.
std::optional<UsageError> CheckOperands(const Options& options) {
    // Help and Version do not get this far, since ParseOptions returns for them before the check.
    const std::size_t count = options.operands.size();
    if (options.mode == Mode::Batch) {
        if (count != 0) {
            return UsageError{"--batch reads its values from standard input and takes no "
                              "arguments, got '" +
                              options.operands.front() + "'"};
        }
        return std::nullopt;
    }
    if (count == 0) {
        return UsageError{"missing arguments CAPACITY HEIGHT STOREYS RADIATOR"};
    }
    if (count != 4) {
        return UsageError{"expected 4 arguments (CAPACITY HEIGHT STOREYS RADIATOR), got " +
                          std::to_string(count)};
    }
    return std::nullopt;
}

// With e as the separator, for example, 1e5 could mean one and a half or a hundred thousand.
bool IsNumberSyntax(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-' || unit == u'e' ||
           unit == u'E' || unit == u' ';
}

// Covers the range below 0x20 and then 0x7F to 0x9F; the no-break space, 0xA0, is not refused.
bool IsControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

// Gives the value of --separator or a message saying what is wrong.
std::variant<char16_t, std::string> ParseSeparator(std::string_view value) {
    const auto text = calc::Utf8ToUtf16(value);
    if (!text) {
        // The value is not quoted here as it is further down, because its bytes would make the
        // message itself invalid UTF-8.
        return std::string("--separator: the value is not valid UTF-8");
    }
    if (text->empty()) {
        return std::string("--separator needs one character, got an empty value");
    }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + std::string at -O3.
    std::string quoted = "'";
    quoted.append(value).append("'");
    // Well-formed UTF-16, so two units beginning with a surrogate are one pair.
    if (text->size() == 2 && calc::IsSurrogate((*text)[0])) {
        return "--separator: " + quoted +
               " is outside the Basic Multilingual Plane and cannot be a decimal separator";
    }
    // This has to follow the surrogate test: a single character stored as a pair also has two
    // units, and would otherwise be told that it is more than one character.
    if (text->size() != 1) {
        return "--separator takes exactly one character, got " + quoted;
    }
    const char16_t unit = (*text)[0];
    if (IsControl(unit)) {
        return std::string("--separator: a control character cannot be a decimal separator");
    }
    if (IsNumberSyntax(unit)) {
        return "--separator: " + quoted +
               " cannot be a decimal separator, it is already part of how numbers are written";
    }
    return unit;
}

// The radiator names the tool accepts, each with the type it stands for: the selector's item
// indices and a name for each type, with and without the Turkish letters.
struct RadiatorName {
    std::u16string_view name;
    calc::RadiatorType type;
};
// The order matters: ParseRadiator uses a position in RadiatorNameList as an index into this
// table.
constexpr std::array<RadiatorName, 5> kRadiatorNames = {{
    {u"0", calc::RadiatorType::Panel},
    {u"panel", calc::RadiatorType::Panel},
    {u"1", calc::RadiatorType::CastSectional},
    {u"dokum", calc::RadiatorType::CastSectional},
    {u"d\u00F6k\u00FCm", calc::RadiatorType::CastSectional},
}};

// The names alone, as NamedItem takes them.
const std::vector<std::u16string>& RadiatorNameList() {
    // Built on the first call and kept, in table order; later calls return the same list.
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> list;
        list.reserve(kRadiatorNames.size());
        for (const RadiatorName& entry : kRadiatorNames) {
            list.emplace_back(entry.name);
        }
        return list;
    }();
    return names;
}

// The options that take a value, as "--name VALUE" or "--name=VALUE", and where it goes.
struct ValueOption {
    std::string_view name;
    // A pointer to member, so that ParseOptions can store and TankOptionsOf can test any of these
    // values without naming the field.
    std::optional<std::string> Options::*value;
    std::string_view what; // the value as the help names it
};
// A row added here is parsed at once and refused without --tank or --standard, but its text has no
// effect until TankOptionsOf reads it.
constexpr std::array<ValueOption, 3> kValueOptions = {{
    {"--static", &Options::staticHeight, "a height in metres"},
    {"--margin", &Options::margin, "a pressure in bar"},
    {"--sizes", &Options::sizes, "sizes in litres such as 8,12,18"},
}};

// Not a row of kValueOptions, because its value may be left out.
constexpr std::string_view kStandardOption = "--standard";

// The value of a "--name VALUE" or "--name=VALUE" option at args[i], moving i past it; an
// error when it has none.
std::variant<std::string, UsageError> OptionValue(std::span<const std::string_view> args,
                                                  std::size_t& i, std::string_view name,
                                                  std::string_view what) {
    const std::string_view arg = args[i];
    // IsOption has matched, so a longer argument has '=' right after the name. For --margin=0.5
    // the name is 8 long and substr(9) gives 0.5; --margin= gives an empty string, not an error.
    if (arg.size() > name.size()) {
        return std::string(arg.substr(name.size() + 1));
    }
    if (i + 1 == args.size()) {
        return UsageError{std::string(name) + " needs a value, " + std::string(what)};
    }
    // Taken whatever it looks like, so --static -5 passes -5 on as the value.
    return std::string(args[++i]);
}

// The name must end there or be followed by '=': --sizes and --sizes=8 match, --sizesx does not.
bool IsOption(std::string_view arg, std::string_view name) {
    return arg == name ||
           (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

// Starts from fresh Options, so whatever was collected before --help or --version is dropped.
Options OnlyMode(Mode mode) {
    Options options;
    options.mode = mode;
    return options;
}

UsageError TurkishError(const calc::Failure& failure) {
    return UsageError{calc::Utf16ToUtf8(failure.message)};
}

} // namespace

std::variant<std::optional<calc::TankOptions>, UsageError> TankOptionsOf(const Options& options,
                                                                         char16_t separator) {
    // The values would have no effect without one of the two switches, so the first one present,
    // in table order, is reported.
    if (!options.tank && !options.standard) {
        for (const ValueOption& option : kValueOptions) {
            if (options.*option.value) {
                return UsageError{std::string(option.name) +
                                  " yalnız --tank ya da --standard ile birlikte kullanılır"};
            }
        }
        return std::optional<calc::TankOptions>{};
    }
    calc::TankOptions tank;
    // Writes to `into` only when the reading succeeds. Text that is not valid UTF-8 is replaced by
    // U+FFFD, so that the reader still gets a string to judge.
    const auto read = [separator](const std::string& text, auto reader,
                                  double& into) -> std::optional<UsageError> {
        const auto utf16 = calc::Utf8ToUtf16(text);
        const calc::OptionReading reading = reader(utf16.value_or(u"\uFFFD"), separator);
        if (reading.failure) {
            return TurkishError(reading.failure);
        }
        into = reading.value;
        return std::nullopt;
    };
    if (options.staticHeight) {
        double height = 0;
        if (auto error = read(*options.staticHeight, calc::ReadStaticHeight, height)) {
            return *std::move(error);
        }
        tank.staticHeight = height;
    }
    if (options.margin) {
        if (auto error = read(*options.margin, calc::ReadMargin, tank.margin)) {
            return *std::move(error);
        }
    }
    if (options.sizes) {
        // Read without the separator, unlike the single numbers: in 8,12,18 the comma stands
        // between sizes.
        calc::TankSeriesReading series =
            calc::ReadTankSeries(calc::Utf8ToUtf16(*options.sizes).value_or(u"\uFFFD"));
        if (series.failure) {
            return TurkishError(series.failure);
        }
        tank.series = std::move(series.series);
    }
    if (options.standard) {
        tank.check = true;
        const std::string& value = *options.standard;
        // Empty after a bare --standard or --standard=; the check is then on, with the valve and
        // temperature TankOptions starts with.
        if (!value.empty()) {
            const std::size_t colon = value.find(':');
            if (colon == std::string::npos) {
                return UsageError{"--standard: '" + value +
                                  "' VALVE:TEMP biçiminde değil (örneğin 3:90)"};
            }
            // In 3:90 the colon is at 1, so "3" goes to ReadValve and "90" to ReadFlowTemperature.
            // Only the first colon splits; 3:90:1 would pass on "90:1".
            if (auto error = read(value.substr(0, colon), calc::ReadValve, tank.valve)) {
                return *std::move(error);
            }
            if (auto error =
                    read(value.substr(colon + 1), calc::ReadFlowTemperature, tank.temperature)) {
                return *std::move(error);
            }
        }
    }
    return std::optional<calc::TankOptions>{std::move(tank)};
}

std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> args) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An empty argument also lands here and counts as one of the four operands.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            // A lone "-" is an operand, as it is for most tools.
            options.operands.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns before CheckOperands, so --batch 5 --help still gives the help. An error
            // further left is met first: --foo --help reports --foo.
            return OnlyMode(Mode::Help);
        } else if (arg == "--version") {
            return OnlyMode(Mode::Version);
        } else if (arg == "--batch") {
            options.mode = Mode::Batch;
        } else if (arg == "--explain") {
            options.explain = true;
        } else if (arg == "--tank") {
            options.tank = true;
        } else if (IsOption(arg, kStandardOption)) {
            // VALVE:TEMP may follow as an argument of its own; no operand holds a colon.
            if (arg.size() > kStandardOption.size()) {
                options.standard = std::string(arg.substr(kStandardOption.size() + 1));
            } else if (i + 1 < args.size() && args[i + 1].find(':') != std::string_view::npos) {
                options.standard = std::string(args[++i]);
            } else {
                // In --standard 100 3 5 panel, 100 has no colon and stays an operand. The empty
                // string still differs from nullopt, which means that the option was not given.
                options.standard = std::string();
            }
        } else if (arg == kSeparatorOption || arg.starts_with("--separator=")) {
            std::string_view value;
            if (arg == kSeparatorOption) {
                if (i + 1 == args.size()) {
                    return UsageError{"--separator needs a value, one character such as , or ."};
                }
                // Even "--" is taken as the value here; ParseSeparator then refuses it for its two
                // characters.
                value = args[++i];
            } else {
                value = arg.substr(kSeparatorOption.size() + 1);
            }
            auto separator = ParseSeparator(value);
            if (auto* message = std::get_if<std::string>(&separator)) {
                return UsageError{std::move(*message)};
            }
            // The last --separator given counts, so that a wrapper's default can be overridden.
            options.separator = std::get<char16_t>(separator);
        } else if (const auto* option =
                       std::find_if(kValueOptions.cbegin(), kValueOptions.cend(),
                                    [arg](const ValueOption& o) { return IsOption(arg, o.name); });
                   option != kValueOptions.cend()) {
            // Moves i on when the value is an argument of its own, so that the loop does not read
            // it again as an operand.
            auto value = OptionValue(args, i, option->name, option->what);
            if (auto* error = std::get_if<UsageError>(&value)) {
                return std::move(*error);
            }
            options.*option->value = std::get<std::string>(std::move(value));
        } else {
            return UnknownOption(arg);
        }
    }
    // Has to wait for the whole line, since --batch may come after operands.
    if (auto error = CheckOperands(options)) {
        return *std::move(error);
    }
    return options;
}

std::optional<calc::RadiatorType> ParseRadiator(std::u16string_view text) {
    // Compared as the window's selector compares a typed name with its items.
    const int item = calc::NamedItem(RadiatorNameList(), text);
    if (item < 0) {
        return std::nullopt;
    }
    // Item 3, "dokum", gives CastSectional.
    return kRadiatorNames.at(static_cast<std::size_t>(item)).type;
}

} // namespace cli
