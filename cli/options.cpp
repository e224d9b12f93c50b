#include "options.h"

#include "utf.h"

#include <algorithm>
#include <utility>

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

bool IsNumberSyntax(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-' || unit == u'e' ||
           unit == u'E' || unit == u' ';
}

bool IsControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

// Gives the value of --separator or a message saying what is wrong.
std::variant<char16_t, std::string> ParseSeparator(std::string_view value) {
    const auto text = calc::Utf8ToUtf16(value);
    if (!text) {
        return std::string("--separator: the value is not valid UTF-8");
    }
    if (text->empty()) {
        return std::string("--separator needs one character, got an empty value");
    }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + std::string at -O3.
    std::string quoted = "'";
    quoted.append(value).append("'");
    if (text->size() == 2 && (*text)[0] >= 0xD800 && (*text)[0] <= 0xDBFF) {
        return "--separator: " + quoted +
               " is outside the Basic Multilingual Plane and cannot be a decimal separator";
    }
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

// Lower case for the letters the radiator names can contain: ASCII and the Turkish Ö and Ü.
char16_t FoldCase(char16_t unit) {
    if (unit >= u'A' && unit <= u'Z') {
        return static_cast<char16_t>(unit - u'A' + u'a');
    }
    if (unit == u'\u00D6' || unit == u'\u00DC') {
        return static_cast<char16_t>(unit + 0x20);
    }
    return unit;
}

// True when `text` folded to lower case is `lower`; compared in place, without a folded copy.
bool EqualsFolded(std::u16string_view text, std::u16string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char16_t unit, char16_t expected) { return FoldCase(unit) == expected; });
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
            return Options{Mode::Help, std::nullopt, {}, false};
        } else if (arg == "--version") {
            return Options{Mode::Version, std::nullopt, {}, false};
        } else if (arg == "--batch") {
            options.mode = Mode::Batch;
        } else if (arg == "--explain") {
            options.explain = true;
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

std::optional<int> ParseRadiator(std::u16string_view text) {
    if (EqualsFolded(text, u"0") || EqualsFolded(text, u"panel")) {
        return 0;
    }
    if (EqualsFolded(text, u"1") || EqualsFolded(text, u"dokum") ||
        EqualsFolded(text, u"d\u00F6k\u00FCm")) {
        return 1;
    }
    return std::nullopt;
}

} // namespace cli
