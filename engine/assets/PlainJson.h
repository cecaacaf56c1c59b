#pragma once
// A quick reader for the JSON the level files are written in: strings of printable ASCII without
// escapes, numbers, literals, arrays and objects. It builds the very value the general parser
// builds (non-negative integers unsigned, negative ones signed, the rest doubles; a repeated key
// keeps its last value) with far less work per character. Anything else it declines, and the
// caller parses the text the general way (which also words the errors).

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The value of `text`, or nothing when the text holds something this reader leaves to the
// general parser (an escape, a byte outside printable ASCII in a string, a number it cannot
// take exactly, or any fault).
std::optional<nlohmann::json> ParsePlainJson(std::string_view text);

}  // namespace engine
