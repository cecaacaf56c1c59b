/*
 * Turns a colour into text with three decimals per channel; streaming reuses ToString unchanged.
 */
#include "engine/math/Color.h"

#include <fmt/format.h>
#include <ostream>

namespace engine {

std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a); }

std::ostream& operator<<(std::ostream& os, Color c) { return os << c.ToString(); }

}  // namespace engine
