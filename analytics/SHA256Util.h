#pragma once
// SHA-256 of texts as lowercase hexadecimal, for anonymous ids.

#include <string>
#include <string_view>

namespace Corvanith::Analytics {

class SHA256Util {
public:
    // The SHA-256 digest of the text's UTF-8 bytes as 64 lowercase hexadecimal digits.
    static std::string Hash(std::string_view value);
};

}  // namespace Corvanith::Analytics
