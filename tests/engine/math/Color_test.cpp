/*
 * Checks byte conversion, blending and text output of colours against values worked out by hand.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathColor, FromBytesMapsTheByteRangeOntoZeroToOne) {
    // Without a fourth argument alpha comes out as 1, and 51 / 255 gives 0.2.
    EXPECT_EQ(Color::FromBytes(255, 0, 51), Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(Color::FromBytes(0, 128, 0, 64).g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(Color::FromBytes(0, 128, 0, 64).a, 64.0f / 255.0f);
}

TEST(MathColor, LerpBlendsEveryChannelIncludingAlphaAndClamps) {
    const Color mid = Color::Lerp(Color::clear(), Color::white(), 0.25f);
    EXPECT_EQ(mid, Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), 2.0f), Color::blue());
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), -1.0f), Color::red());
    // Unclamped, black to gray at t = 2 gives 0 + 0.5 * 2 = 1 in each colour channel, which is
    // white.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2.0f), Color::white());
}

TEST(MathColor, Formats) {
    EXPECT_EQ(Color::yellow().ToString(), "RGBA(1.000, 1.000, 0.000, 1.000)");
    EXPECT_EQ(fmt::format("{}", Color::clear()), "RGBA(0.000, 0.000, 0.000, 0.000)");
}

}  // namespace
}  // namespace engine
