/*
 * Checks the 2D vector where plain formulas go astray: lengths too small to normalise or too large
 * to square, angles close to zero, and steps or clamps that could pass their limit. The tests
 * share no state, so they can run in any order.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathVector2, NormalizedOfZeroAndTinyStaysZero) {
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_EQ(Vector2(1e-6f, -1e-6f).normalized(), Vector2::zero());
    EXPECT_TRUE(Approximately(Vector2(-3.0f, 4.0f).normalized(), {-0.6f, 0.8f}, 1e-6f));
    // Squaring 3e25 gives 9e50, past the float maximum of about 3.4e38, so summing float squares
    // would yield infinity and lose the direction.
    EXPECT_TRUE(Approximately(Vector2(3e25f, 4e25f).normalized(), {0.6f, 0.8f}, 1e-6f));
}

TEST(MathVector2, AngleIsUnsignedAndAccurateNearZero) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::down()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector2::Angle({1.0f, 1.0f}, Vector2::left()), 135.0f, 1e-5f);
    // The expected value is atan(1e-3) in degrees: 0.001 * 57.29578.
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), {1.0f, 1e-3f}), 0.0572958f, 1e-6f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(MathVector2, MoveTowardsAndClampMagnitudeDoNotOvershoot) {
    EXPECT_TRUE(Approximately(Vector2::MoveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 2.5f), {1.5f, 2.0f}));
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 5.0f), Vector2(3.0f, 4.0f));
    EXPECT_TRUE(Approximately(Vector2::ClampMagnitude({0.0f, -8.0f}, 2.0f), {0.0f, -2.0f}));
    EXPECT_EQ(Vector2::ClampMagnitude({0.5f, 0.5f}, 2.0f), Vector2(0.5f, 0.5f));
}

TEST(MathVector2, FormatsWithTwoDecimals) {
    EXPECT_EQ(Vector2(0.125f, -7.0f).ToString(), "(0.12, -7.00)");
    EXPECT_EQ(fmt::format("{}", Vector2::one()), "(1.00, 1.00)");
}

}  // namespace
}  // namespace engine
