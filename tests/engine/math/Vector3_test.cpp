/*
 * Covers the 3D vector's length, angle, stepping, products, interpolation and formatting. Table
 * tests feed a local list of cases through one loop and add the input to the trace, so a failure
 * names its case; the rest compare single calls with values worked out by hand. Much of the weight
 * lies on inputs where a textbook float formula overflows, underflows or loses digits.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace engine {
namespace {

TEST(MathVector3, NormalizedKeepsDirectionAndTurnsTinyVectorsIntoZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The unit diagonal has components 1/sqrt(2), which equals sqrt(0.5).
    const float h = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},     {{0.0f, 0.0f, -7.0f}, Vector3::back()},
        {Vector3::zero(), Vector3::zero()},           {{1e-6f, 0.0f, 0.0f}, Vector3::zero()},
        {{1e30f, 1e30f, 0.0f}, {h, h, 0.0f}},  // squares overflow float
        {{3e-3f, -4e-3f, 0.0f}, {0.6f, -0.8f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input);
        EXPECT_TRUE(Approximately(c.input.normalized(), c.expected, 1e-6f)) << c.input.normalized();
    }
}

TEST(MathVector3, MagnitudeSurvivesHugeAndTinyComponents) {
    EXPECT_FLOAT_EQ(Vector3(3.0f, 4.0f, 12.0f).magnitude(), 13.0f);
    // A plain sum of squares would need 9e60 and become infinity.
    EXPECT_FLOAT_EQ(Vector3(3e30f, 4e30f, 0.0f).magnitude(), 5e30f);
    // Here the squares, near 1e-59, fall below the smallest float and would turn into zero, giving
    // a length of 0 instead of 5e-30.
    EXPECT_FLOAT_EQ(Vector3(3e-30f, 4e-30f, 0.0f).magnitude(), 5e-30f);
    EXPECT_EQ(Vector3(3.0f, 4.0f, 12.0f).sqrMagnitude(), 169.0f);
}

TEST(MathVector3, AngleIsUnsignedDegreesAndAccurateForSmallAngles) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float expected;
        float tolerance;
    };
    // Parallel and zero vectors carry a tolerance of 0, so their angle must be exactly 0. The last
    // case is 1e-4 rad short of a half turn: 180 - 0.0057296 = 179.99427 degrees.
    const std::vector<Case> cases = {
        {Vector3::right(), Vector3::up(), 90.0f, 1e-5f},
        {Vector3::right(), Vector3::left(), 180.0f, 1e-5f},
        {Vector3::right(), {1.0f, 1.0f, 0.0f}, 45.0f, 1e-5f},
        {{2.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {Vector3::right(), Vector3::zero(), 0.0f, 0.0f},
        // 1e-3 rad: the acos of the normalised dot is off by several percent here.
        {Vector3::right(), {1.0f, 1e-3f, 0.0f}, 0.0572958f, 1e-6f},
        {Vector3::forward(), {1e-4f, 0.0f, -1.0f}, 179.99427f, 1e-3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, c.tolerance);
        // Swapping the arguments must give the same angle, which a signed angle would fail.
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.expected, c.tolerance);
    }
}

TEST(MathVector3, MoveTowardsStopsExactlyAtTheTarget) {
    const Vector3 target{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 3.0f), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 20.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);

    Vector3 position{1.0f, 2.0f, 3.0f};
    const Vector3 goal{-4.0f, 7.5f, 0.25f};
    // The goal is about 7.93 units away, so steps of 0.7 need 12 rounds. The limit of 100 ends the
    // loop if the position were to hover around the goal without landing on it, and the check
    // after the loop then fails.
    for (int step = 0; step < 100 && position != goal; ++step) {
        const float before = Vector3::Distance(position, goal);
        position = Vector3::MoveTowards(position, goal, 0.7f);
        ASSERT_LE(Vector3::Distance(position, goal), before);
    }
    EXPECT_EQ(position, goal);
}

// The three cyclic products give the third axis; swapping the operands flips the sign, so up x
// right is back instead of forward.
TEST(MathVector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(MathVector3, ClampMagnitudeOnlyShortens) {
    EXPECT_TRUE(Approximately(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f}));
    EXPECT_EQ(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 10.0f), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3::zero(), 1.0f), Vector3::zero());
}

TEST(MathVector3, ProjectOnPlaneRemovesTheNormalComponent) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(Approximately(Vector3::ProjectOnPlane(v, Vector3::up()), {1.0f, 0.0f, 3.0f}));
    // The normal need not have unit length or a given sign: dot(v, n) is -10 and dot(n, n) is 25,
    // so -0.4 * n = (0, 2, 0) is taken away, the same part as for up.
    EXPECT_TRUE(Approximately(Vector3::ProjectOnPlane(v, {0.0f, -5.0f, 0.0f}), {1.0f, 0.0f, 3.0f}));
    // A zero normal names no plane, so the vector comes back unchanged instead of being divided by
    // zero.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    // The dot is 6 and the squared normal 3, so (2, 2, 2) is removed and about (-1, 0, 1) remains,
    // whose dot with the normal is 0.
    const Vector3 tilted = Vector3::ProjectOnPlane(v, {1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(Vector3::Dot(tilted, {1.0f, 1.0f, 1.0f}), 0.0f, 1e-6f);
}

TEST(MathVector3, LerpClampsButLerpUnclampedExtrapolates) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{2.0f, 4.0f, -6.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, -3.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3.0f, 6.0f, -9.0f));
}

TEST(MathVector3, ComponentWiseHelpersAndOperators) {
    const Vector3 a{1.0f, -2.0f, 3.0f};
    const Vector3 b{-4.0f, 5.0f, 0.5f};
    EXPECT_EQ(Vector3::Min(a, b), Vector3(-4.0f, -2.0f, 0.5f));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(1.0f, 5.0f, 3.0f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(-4.0f, -10.0f, 1.5f));
    EXPECT_EQ(Vector3::Dot(a, b), -12.5f);
    // The parts are (2, -4, 6) and (-2, 2.5, 0.25); their difference needs no rounding in float.
    EXPECT_EQ(2.0f * a - b / 2.0f, Vector3(4.0f, -6.5f, 5.75f));
    EXPECT_EQ(-a, Vector3(-1.0f, 2.0f, -3.0f));
    EXPECT_NE(a, Vector3(1.0f, -2.0f, 3.0001f));
}

TEST(MathVector3, FormatsWithTwoDecimals) {
    const Vector3 v{1.0f, -2.5f, 3.14159f};
    EXPECT_EQ(v.ToString(), "(1.00, -2.50, 3.14)");
    EXPECT_EQ(fmt::format("{}", v), "(1.00, -2.50, 3.14)");
    // The text is 19 characters long, so width 20 adds one space in front: the width applies to
    // the whole text, not to the separate numbers.
    EXPECT_EQ(fmt::format("[{:>20}]", v), "[ (1.00, -2.50, 3.14)]");
    std::ostringstream stream;
    stream << v;
    EXPECT_EQ(stream.str(), "(1.00, -2.50, 3.14)");
}

}  // namespace
}  // namespace engine
