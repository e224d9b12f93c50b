#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

enum class Mode { Single, Batch, Help, Version };

// What the command line asks for.
struct Options {
    Mode mode = Mode::Single;
    // The --separator value; without it the locale decides.
    std::optional<char16_t> separator;
    // CAPACITY, HEIGHT, STOREYS and RADIATOR in single mode, still as UTF-8 bytes.
    std::vector<std::string> operands;

    friend bool operator==(const Options&, const Options&) = default;
};

struct UsageError {
    std::string message;

    friend bool operator==(const UsageError&, const UsageError&) = default;
};

// Reads the arguments after the program name. Options may stand before, between or after the
// operands, as with most command-line tools; "--" ends them, so that values beginning with "-"
// (a negative storey count) can follow. --help and --version answer at once, whatever follows.
[[nodiscard]] std::variant<Options, UsageError>
ParseOptions(std::span<const std::string_view> args);

} // namespace cli
