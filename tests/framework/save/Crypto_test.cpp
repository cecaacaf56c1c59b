// Known-answer tests of the digests and encodings the save store relies on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/save/Base64.h"
#include "framework/save/HexText.h"
#include "framework/save/HmacMd5.h"
#include "framework/save/Sha256.h"

namespace Corvanith::Lite::Utils {
namespace {

// The published digests below are written in lower case, and the comparison is of text.
std::string Lower(const std::vector<std::uint8_t>& bytes) { return HexText(bytes, HexCase::Lower); }

// Takes the characters as raw bytes; the braces choose the vector's iterator constructor, as
// iterators do not convert to bytes.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Key and data are std::string because they hold arbitrary bytes and carry their own length.
struct MacCase {
    const char* name;
    std::string key;
    std::string data;
    const char* mac;
};

// RFC 2202, section 2: the seven HMAC-MD5 test cases.
TEST(CryptoHmacMd5Test, MatchesRfc2202Vectors) {
    // Cases 6 and 7 use 80-byte keys, longer than MD5's 64-byte block, so the key is hashed before
    // use. Case 5 is compared with the full 16-byte digest, not the truncated one.
    const MacCase cases[] = {
        {"1", std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"2", "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {"3", std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {"4",
         std::string(
             "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
             25),
         std::string(50, '\xcd'), "697eaf0aca3a3aea3a75164746ffaa79"},
        {"5", std::string(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
        {"6", std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {"7", std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6f630fad67cda0ee1fb1f562db3aa53e"},
    };
    for (const MacCase& c : cases) EXPECT_EQ(Lower(HmacMd5(c.key, c.data)), c.mac) << "case " << c.name;
}

TEST(CryptoHmacMd5Test, EmptyKeyAndDataStillGiveSixteenBytes) {
    // HMAC-MD5 with an empty key over an empty message (a widely published value).
    EXPECT_EQ(Lower(HmacMd5("", "")), "74e6f7298a9c2d168935f58c001bad88");
}

// FIPS 180-4 examples (the one-block, two-block and long messages of the NIST examples).
TEST(CryptoSha256Test, MatchesFips180Vectors) {
    // The 56-byte message fits one 64-byte block, but not together with the padding byte and the
    // 8-byte length, so a second is needed. A million bytes fill exactly 15625 blocks, which
    // leaves the padding a block of its own.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Shortens the message so that a failure of the last case does not print a million characters.
    for (const auto& [message, digest] : cases) EXPECT_EQ(Lower(Sha256(message)), digest) << message.substr(0, 20);
}

// RFC 4648, section 10.
TEST(CryptoBase64Test, EncodesAndDecodesRfc4648Vectors) {
    // Covers each remainder of the length divided by three. "f" is 01100110: its first six bits
    // are 25, "Z", the other two filled with zeros are 32, "g", and two padding signs complete the
    // group.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(Bytes(plain)), encoded) << plain;
        // The optional matters for the empty text, which must decode to an empty vector and not to
        // a refusal.
        EXPECT_EQ(Base64Decode(encoded), std::optional(Bytes(plain))) << encoded;
    }
}

TEST(CryptoBase64Test, KeepsEveryByteValue) {
    std::vector<std::uint8_t> all;
    // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(Base64Decode(Base64Encode(all)), std::optional(all));
    // These bytes split into 62, 63 and 60, which reaches the two symbols where the standard and
    // URL-safe alphabets differ.
    EXPECT_EQ(Base64Encode({0xfb, 0xff}), "+/8=");
}

TEST(CryptoBase64Test, RefusesTextThatIsNotCanonicalBase64) {
    // Covers missing or misplaced padding, whitespace, a foreign character, and two complete
    // encodings joined together.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", " Zm9v", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm=v"})
        EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
}

TEST(CryptoHexTextTest, WritesTwoDigitsPerByteInTheChosenCase) {
    // 0x00 and 0x0f show that leading zeros are kept; without them the length would no longer be
    // twice the byte count.
    EXPECT_EQ(HexText({0x00, 0x0f, 0xab, 0xff}, HexCase::Upper), "000FABFF");
    EXPECT_EQ(HexText({0x00, 0x0f, 0xab, 0xff}, HexCase::Lower), "000fabff");
}

}  // namespace
}  // namespace Corvanith::Lite::Utils
