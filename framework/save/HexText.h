#pragma once
// Hexadecimal text of byte arrays, two digits per byte, no separators.

#include <cstdint>
#include <string>
#include <vector>

namespace Corvanith::Lite::Utils {

// Which digits the letters a to f are written with.
enum class HexCase { Lower, Upper };

// The bytes as hexadecimal digits in order.
std::string HexText(const std::vector<std::uint8_t>& bytes, HexCase letters);

}  // namespace Corvanith::Lite::Utils
