/*
 * Looks up the high and then the low four bits of each byte in a digit table, so 0x3F gives "3F"
 * or "3f".
 */
#include "framework/save/HexText.h"

#include <string_view>

namespace Corvanith::Lite::Utils {

std::string HexText(const std::vector<std::uint8_t>& bytes, HexCase letters) {
    const std::string_view digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0xF]);
    }
    return text;
}

}  // namespace Corvanith::Lite::Utils
