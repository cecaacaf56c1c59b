#pragma once
// SHA-256 (FIPS 180-4) digests.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvanith::Lite::Utils {

// The 32-byte SHA-256 digest of the bytes.
std::vector<std::uint8_t> Sha256(std::string_view data);

}  // namespace Corvanith::Lite::Utils
