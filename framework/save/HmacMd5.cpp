#include "framework/save/HmacMd5.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace Corvanith::Lite::Utils {

std::vector<std::uint8_t> HmacMd5(std::string_view key, std::string_view data) {
    std::vector<std::uint8_t> mac(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // A non-null key pointer even for an empty key: OpenSSL treats a null key as "reuse".
    static const char noKey = 0;
    const void* keyBytes = key.empty() ? &noKey : key.data();
    if (!HMAC(EVP_md5(), keyBytes, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), mac.data(), &length))
        throw std::runtime_error("CORVANITH LITE: HMAC-MD5 is not available in this OpenSSL build");
    mac.resize(length);
    return mac;
}

}  // namespace Corvanith::Lite::Utils
