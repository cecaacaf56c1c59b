#pragma once
// Base64 text of byte arrays (standard alphabet, with padding), as the save file stores them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvanith::Lite::Utils {

// The padded Base64 text of the bytes, without line breaks.
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);

// The bytes of a padded Base64 text; nullopt when the text is not canonical Base64
// (wrong length, a character outside the alphabet, misplaced padding, whitespace).
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace Corvanith::Lite::Utils
