#include "framework/save/HmacMd5.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace Corvanith::Lite::Utils {

namespace {

constexpr std::size_t kBlock = 64;   // MD5's block size
constexpr std::size_t kDigest = 16;  // and its output

// MD5, looked up once: a lookup per save costs more than hashing the save itself.
const EVP_MD* Md5() {
    static const EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (!md) throw std::runtime_error("CORVANITH LITE: HMAC-MD5 is not available in this OpenSSL build");
    return md;
}

struct DigestContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// MD5 of `a` followed by `b`.
std::array<unsigned char, kDigest> Md5Of(EVP_MD_CTX* ctx, const void* a, std::size_t aSize, const void* b,
                                         std::size_t bSize) {
    std::array<unsigned char, kDigest> out{};
    unsigned int length = 0;
    if (!EVP_DigestInit_ex(ctx, Md5(), nullptr) || !EVP_DigestUpdate(ctx, a, aSize) ||
        !EVP_DigestUpdate(ctx, b, bSize) || !EVP_DigestFinal_ex(ctx, out.data(), &length) || length != kDigest)
        throw std::runtime_error("CORVANITH LITE: HMAC-MD5 failed");
    return out;
}

}  // namespace

// RFC 2104: MD5((K ^ opad) || MD5((K ^ ipad) || data)), a key longer than a block hashed first.
std::vector<std::uint8_t> HmacMd5(std::string_view key, std::string_view data) {
    DigestContext ctx(EVP_MD_CTX_new());
    if (!ctx) throw std::runtime_error("CORVANITH LITE: HMAC-MD5 failed");
    std::array<unsigned char, kBlock> block{};
    if (key.size() > kBlock) {
        const auto hashed = Md5Of(ctx.get(), key.data(), key.size(), nullptr, 0);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<unsigned char, kBlock> pad{};
    for (std::size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x36;
    const auto inner = Md5Of(ctx.get(), pad.data(), kBlock, data.data(), data.size());
    for (std::size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x5c;
    const auto outer = Md5Of(ctx.get(), pad.data(), kBlock, inner.data(), inner.size());
    return {outer.begin(), outer.end()};
}

}  // namespace Corvanith::Lite::Utils
