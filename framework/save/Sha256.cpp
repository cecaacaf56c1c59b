/*
 * Hashes a byte range with a single OpenSSL EVP call and throws when that call fails.
 */
#include "framework/save/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Corvanith::Lite::Utils {

std::vector<std::uint8_t> Sha256(std::string_view data) {
    // Sized for the largest EVP digest, then cut to the length OpenSSL reports.
    std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr))
        throw std::runtime_error("CORVANITH LITE: SHA-256 is not available in this OpenSSL build");
    digest.resize(length);
    return digest;
}

}  // namespace Corvanith::Lite::Utils
