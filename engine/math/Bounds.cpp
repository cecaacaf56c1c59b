/*
 * Turns a box into text; streaming goes through ToString, so both give the same centre and
 * extents.
 */
#include "engine/math/Bounds.h"

#include <fmt/format.h>
#include <ostream>

namespace engine {

std::string Bounds::ToString() const {
    return fmt::format("Center: {}, Extents: {}", center.ToString(), extents.ToString());
}

std::ostream& operator<<(std::ostream& os, const Bounds& bounds) { return os << bounds.ToString(); }

}  // namespace engine
