/*
 * Wraps OpenSSL's block encoder and decoder, which work in whole groups of 4 characters and 3
 * bytes. Decoding checks the text's shape first, then decodes, then trims the bytes that padding
 * stood for.
 */
#include "framework/save/Base64.h"

#include <openssl/evp.h>

namespace Corvanith::Lite::Utils {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// OpenSSL's block decoder skips whitespace and keeps padding as zero bytes, so the shape is
// checked here first and the padding is cut off after decoding.
std::optional<std::size_t> PaddingOf(std::string_view text) {
    // At most two trailing '=' count as padding; a further one fails the alphabet check below, so
    // "A===" is refused.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    return padding;
}

}  // namespace

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    // Rounds up to whole groups: 4 bytes give 4 * ((4 + 2) / 3) = 8 characters. The encoder's
    // closing NUL lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    const std::optional<std::size_t> padding = PaddingOf(text);
    if (!padding) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size()) return std::nullopt;
    // "TQ==" decodes to 3 bytes with a padding of 2, which leaves 1.
    bytes.resize(bytes.size() - *padding);
    return bytes;
}

}  // namespace Corvanith::Lite::Utils
