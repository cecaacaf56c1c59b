/*
 * Checks a 64-bit hash against known vectors, and that the device identifier is 16 lowercase hex
 * digits, repeats for equal inputs and differs between unequal ones. Pinned values fix the result,
 * so a change in how it is derived from its two inputs fails here. A short check of the
 * application version's format follows.
 */
#include "engine/platform/DeviceId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/platform/AppVersion.h"

namespace engine {
namespace {

bool IsLowerHex16(const std::string& text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(PlatformDeviceIdTest, HashMatchesPublishedFnv1aVectors) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
    // Bytes above 0x7f must be hashed unsigned.
    EXPECT_NE(Fnv1a64("\xff"), Fnv1a64("\x7f"));
}

TEST(PlatformDeviceIdTest, IdentifierFromInputsIsStableHexAndDistinct) {
    const std::string id = DeviceIdentifierFrom("3d1219c7c4c5404aaa1f6d2a48adfda4", 1000);
    EXPECT_TRUE(IsLowerHex16(id)) << id;
    EXPECT_EQ(id, DeviceIdentifierFrom("3d1219c7c4c5404aaa1f6d2a48adfda4", 1000));

    // Pinned values (computed independently) so the identifier never silently changes
    // between releases; leading zeros must be kept.
    EXPECT_EQ(id, "1848c081e3f8a728");
    EXPECT_EQ(DeviceIdentifierFrom("m", 0), "089b0f1917e43242");

    // The pairs "ab" with 12 and "ab1" with 2 read the same when simply joined, "ab12", so the set
    // reaches six only if the boundary between text and number counts.
    const std::set<std::string> ids{
        DeviceIdentifierFrom("machine-a", 1000), DeviceIdentifierFrom("machine-b", 1000),
        DeviceIdentifierFrom("machine-a", 1001), DeviceIdentifierFrom("ab", 12),
        DeviceIdentifierFrom("ab1", 2),          DeviceIdentifierFrom("", 0),
    };
    EXPECT_EQ(ids.size(), 6u);
}

TEST(PlatformDeviceIdTest, IdentifierOfThisMachineIsStable) {
    const std::string id = DeviceIdentifier();
    EXPECT_TRUE(IsLowerHex16(id)) << id;
    EXPECT_EQ(DeviceIdentifier(), id);
}

TEST(PlatformAppVersionTest, VersionIsDottedNumbers) {
    const std::string version(ApplicationVersion());
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    // Two dots mean three parts, as in 1.2.3.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
}

}  // namespace
}  // namespace engine
