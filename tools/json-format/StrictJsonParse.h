#pragma once
// Reads a JSON text for the formatter, refusing what a rewrite would silently change: besides
// nlohmann's own syntax errors, an object that names the same key twice (the parser would keep one
// value and the formatter would write the other away).

#include <optional>
#include <string>
#include <string_view>

#include "tools/json-format/JsonRoles.h"

namespace jsonformat {

struct ParsedJson {
    std::optional<Json> value;  // empty when the text is refused
    std::string error;          // why, when it is
};

ParsedJson ParseStrictJson(std::string_view text);

}  // namespace jsonformat
