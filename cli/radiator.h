#pragma once

#include <optional>
#include <string_view>

namespace cli {

// The selector item for a radiator type as typed on the command line or in a batch line:
// "0" or "panel" give 0 (panel radiators), "1", "dokum" or "döküm" give 1 (cast sectional
// radiators). Letters are compared without regard to case ("Panel", "DÖKÜM"); nothing else,
// not even surrounding spaces, is accepted.
[[nodiscard]] std::optional<int> ParseRadiator(std::u16string_view text);

// What ParseRadiator accepts, for messages.
inline constexpr std::string_view kRadiatorChoices = "0 or panel, 1 or dokum/döküm";

} // namespace cli
