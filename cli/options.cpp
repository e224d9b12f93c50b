#include "options.h"

#include "separator.h"

namespace cli {

namespace {

constexpr std::string_view kSeparatorOption = "--separator";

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

} // namespace

std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> args) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            // A lone "-" is an operand, as it is for most tools.
            options.operands.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            return Options{Mode::Help, std::nullopt, {}};
        } else if (arg == "--version") {
            return Options{Mode::Version, std::nullopt, {}};
        } else if (arg == "--batch") {
            options.mode = Mode::Batch;
        } else if (arg == kSeparatorOption || arg.starts_with("--separator=")) {
            std::string_view value;
            if (arg == kSeparatorOption) {
                if (i + 1 == args.size()) {
                    return UsageError{"--separator needs a value, one character such as , or ."};
                }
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
        } else {
            return UnknownOption(arg);
        }
    }
    if (auto error = CheckOperands(options)) {
        return *std::move(error);
    }
    return options;
}

} // namespace cli
