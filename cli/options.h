#pragma once

#include "tank_sizing.h"
#include "tank_volume.h"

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
    // --explain: the working as well as the result.
    bool explain = false;
    // --tank: the tank to buy and its pre-charge.
    bool tank = false;
    // The values of --standard (VALVE:TEMP, empty for the defaults), --static, --margin and
    // --sizes as typed, read once the separator is known (TankOptionsOf).
    std::optional<std::string> standard = std::nullopt;
    std::optional<std::string> staticHeight = std::nullopt;
    std::optional<std::string> margin = std::nullopt;
    std::optional<std::string> sizes = std::nullopt;

    friend bool operator==(const Options&, const Options&) = default;
};

struct UsageError {
    std::string message;

    friend bool operator==(const UsageError&, const UsageError&) = default;
};

// Reads the arguments after the program name. Options may stand before, between or after the
// operands, as with most command-line tools; "--" ends them, so that values beginning with "-"
// (a negative storey count) can follow. --help and --version answer at once, whatever follows.
// The value of --separator is exactly one character that is one UTF-16 code unit; characters
// that belong to the number syntax itself (digits, signs, the exponent letter E, the space that
// is skipped around numbers) and control characters are refused, since with them neither the
// inputs nor the result could be read unambiguously.
[[nodiscard]] std::variant<Options, UsageError>
ParseOptions(std::span<const std::string_view> args);

// What --tank, --standard, --static, --margin and --sizes ask for, their numbers read with
// `separator`; nothing when neither --tank nor --standard was given. A value that cannot be read
// or is out of its range is a usage error in Turkish, as is --static, --margin or --sizes
// without --tank or --standard.
[[nodiscard]] std::variant<std::optional<calc::TankOptions>, UsageError>
TankOptionsOf(const Options& options, char16_t separator);

// The radiator type as typed on the command line or in a batch line: "0" or "panel" give panel
// radiators, "1", "dokum" or "döküm" cast sectional radiators (the digits are the window's
// selector items). Letters are compared without regard to case ("Panel", "DÖKÜM"); nothing else,
// not even surrounding spaces, is accepted.
[[nodiscard]] std::optional<calc::RadiatorType> ParseRadiator(std::u16string_view text);

// What ParseRadiator accepts, for messages.
inline constexpr std::string_view kRadiatorChoices = "0 or panel, 1 or dokum/döküm";

} // namespace cli
