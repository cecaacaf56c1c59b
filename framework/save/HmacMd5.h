#pragma once
// HMAC-MD5 (RFC 2104): the keyed hash that guards the save file.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvanith::Lite::Utils {

// The 16-byte HMAC-MD5 of `data` under `key` (both taken as raw bytes).
std::vector<std::uint8_t> HmacMd5(std::string_view key, std::string_view data);

}  // namespace Corvanith::Lite::Utils
