#pragma once
// The one layout every JSON file under assets/ and tests/fixtures/ is kept in:
//   - two spaces of indentation, a newline at the end, `"key": value`, `[1, 2, 3]`;
//   - a template file's root, every list of scene objects (a scene's "objects", an object's
//     "children": one object a line at least) and every scene object with components or
//     children are expanded, one member a line; a bare scene object (a waypoint) is inline when
//     it fits;
//   - any other object or array goes on one line when that line, indentation and trailing comma
//     included, fits in kLineLimit columns, and is expanded otherwise, by the same rule inside;
//   - scene objects, components and file roots put their known keys first in a fixed order
//     (see JsonRoles.h); every other key keeps its place, so the layout of a layout is itself.
// Numbers are written by nlohmann's round-trip dump: the same value, not always the same digits
// (1e-3 comes out as 0.001).

#include <cstddef>
#include <string>

#include "tools/json-format/JsonRoles.h"

namespace jsonformat {

// The width of the C++ code too.
inline constexpr std::size_t kLineLimit = 120;

// The canonical text of a whole file.
std::string CanonicalLayout(const Json& document);

}  // namespace jsonformat
