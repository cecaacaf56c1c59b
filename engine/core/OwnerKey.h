#pragma once
// The opaque key under which a scheduler files work, so the owner can end all of it at once.

#include <cstdint>

namespace engine {

// Identifies the owner of scheduled work (a component passes its id); 0 is never an owner.
using OwnerKey = std::uint64_t;

}  // namespace engine
