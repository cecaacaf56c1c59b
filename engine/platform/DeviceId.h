#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// 64-bit FNV-1a hash of the bytes; stable across runs, builds and platforms.
std::uint64_t Fnv1a64(std::string_view bytes);

// Identifier of this machine and user as 16 lower-case hex digits; the same on every run.
std::string DeviceIdentifier();

// The identifier for a given machine id and user id (what DeviceIdentifier computes).
std::string DeviceIdentifierFrom(std::string_view machineId, unsigned uid);

}  // namespace engine
