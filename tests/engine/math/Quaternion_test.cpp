/*
 * Checks rotations mainly by what they do to vectors, within small tolerances. Single-axis turns
 * fix the handedness, and the Euler order is then compared with such turns applied one by one.
 * Conversion back to Euler angles is judged by the angles in the canonical range and by the
 * rebuilt rotation near gimbal lock, where the angles are not unique. Since q and -q stand for the
 * same rotation, the angle and interpolation tests also feed in negated copies.
 */
#include "engine/math/Quaternion.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// The dot product of q with itself is its squared length, so a proper rotation gives 1 here.
float Norm(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }

// Euler angles compare modulo 360, so 359.99999 matches 0.
void ExpectAnglesNear(Vector3 actual, Vector3 expected, float tolerance) {
    // DeltaAngle returns the shortest signed difference, so 359.99999 against 0 gives about
    // -0.00001 or 0.00001 and not nearly 360.
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.0f, tolerance) << actual;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.0f, tolerance) << actual;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.0f, tolerance) << actual;
}

struct AxisCase {
    float degrees;
    Vector3 axis;
    Vector3 input;
    Vector3 expected;
};

// X is right, Y is up and Z is forward. The quarter-turn rows fix the sign of the angle; the half
// turn would come out the same under either handedness.
TEST(MathQuaternion, PositiveAnglesFollowTheLeftHandRule) {
    const std::vector<AxisCase> cases = {
        {90.0f, Vector3::up(), Vector3::forward(), Vector3::right()},
        {-90.0f, Vector3::up(), Vector3::forward(), Vector3::left()},
        {90.0f, Vector3::right(), Vector3::forward(), Vector3::down()},
        {90.0f, Vector3::right(), Vector3::up(), Vector3::forward()},
        {90.0f, Vector3::forward(), Vector3::right(), Vector3::up()},
        {180.0f, {0.0f, 5.0f, 0.0f}, Vector3::right(), Vector3::left()},  // axis need not be unit
        {30.0f, Vector3::zero(), Vector3::right(), Vector3::right()},     // no axis: identity
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " about " << c.axis << " applied to " << c.input);
        const Vector3 rotated = Quaternion::AngleAxis(c.degrees, c.axis) * c.input;
        EXPECT_TRUE(Approximately(rotated, c.expected, 1e-6f)) << rotated;
    }
}

TEST(MathQuaternion, EulerYawOf90TurnsForwardIntoRight) {
    EXPECT_TRUE(Approximately(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::forward(), Vector3::right(), 1e-6f));
}

// Z is applied first, then X, then Y. With (90, 90, 0): up -pitch-> forward -yaw-> right,
// whereas yaw first would leave up alone and pitch would then give forward.
TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(90.0f, 90.0f, 0.0f);
    EXPECT_TRUE(Approximately(q * Vector3::up(), Vector3::right(), 1e-6f)) << q * Vector3::up();
    EXPECT_TRUE(Approximately(q * Vector3::forward(), Vector3::down(), 1e-6f)) << q * Vector3::forward();

    // The right operand acts first, so this product yaws before it pitches. It takes up to forward
    // where q takes it to right, which shows that the probe can tell the two orders apart.
    const Quaternion wrongOrder =
        Quaternion::AngleAxis(90.0f, Vector3::right()) * Quaternion::AngleAxis(90.0f, Vector3::up());
    EXPECT_FALSE(Approximately(q * Vector3::up(), wrongOrder * Vector3::up(), 1e-3f));

    // The components are all nonzero and differ in size, so a swapped axis or a lost sign changes
    // the result.
    const Vector3 probe{0.3f, -0.5f, 0.8f};
    for (const Vector3 angles : {Vector3{90.0f, 90.0f, 0.0f}, Vector3{10.0f, 20.0f, 30.0f},
                                 Vector3{-45.0f, 200.0f, 75.0f}, Vector3{120.0f, -30.0f, 260.0f}}) {
        SCOPED_TRACE(testing::Message() << "angles " << angles);
        // The innermost turn, about z, acts first, then x, then y. The parentheses make each step
        // rotate a vector, so this reference does not depend on the quaternion product.
        const Vector3 stepByStep = Quaternion::AngleAxis(angles.y, Vector3::up()) *
                                   (Quaternion::AngleAxis(angles.x, Vector3::right()) *
                                    (Quaternion::AngleAxis(angles.z, Vector3::forward()) * probe));
        EXPECT_TRUE(Approximately(Quaternion::Euler(angles) * probe, stepByStep, 1e-5f));
    }
}

// Pitch comes back as 0 to 90 or 270 to 360, yaw and roll anywhere in [0, 360). An input pitch of
// 100 therefore returns as 180 - 100 = 80, with yaw and roll each turned by 180.
TEST(MathQuaternion, EulerAnglesRoundTripInTheCanonicalRange) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{45.0f, 135.0f, 270.0f}, {45.0f, 135.0f, 270.0f}},
        {{80.0f, 350.0f, 10.0f}, {80.0f, 350.0f, 10.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{300.0f, 200.0f, 100.0f}, {300.0f, 200.0f, 100.0f}},
        {{0.0f, 400.0f, 0.0f}, {0.0f, 40.0f, 0.0f}},
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},  // pitch past vertical flips yaw and roll
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},     // gimbal lock: roll reported as 0
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},    // ... and folded into yaw (y - z)
        {{270.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},  // looking down folds as y + z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.input);
        const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
        ExpectAnglesNear(angles, c.expected, 1e-4f);
        for (const float a : {angles.x, angles.y, angles.z}) {
            // ExpectAnglesNear ignores whole turns, so a reported 360 would pass there as 0. The
            // range needs its own check.
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

// Near +-90 pitch the matrix's yaw and roll terms are mostly rounding noise;
// whatever angles come back must still rebuild the same rotation.
TEST(MathQuaternion, EulerAnglesRebuildTheRotationNearGimbalLock) {
    // The values close in on 90 from both sides and also hit 90 and -90 exactly, so both the
    // gimbal-lock branch and its surroundings are covered.
    for (const float pitch : {89.9f, 89.99f, 89.999f, 89.9999f, 90.0f, 90.0001f, 90.01f, -89.999f, -90.0f, -89.9999f}) {
        // The vector is only a pair here: x is passed as yaw, y as roll, and z is unused.
        for (const Vector3 yawRoll : {Vector3{30.0f, 10.0f, 0.0f}, Vector3{-170.0f, 85.0f, 0.0f}}) {
            const Quaternion q = Quaternion::Euler(pitch, yawRoll.x, yawRoll.y);
            // Rotations are compared and not angles, because near the pole many yaw and roll pairs
            // give almost the same rotation.
            const Quaternion rebuilt = Quaternion::Euler(q.eulerAngles());
            EXPECT_TRUE(Approximately(rebuilt, q, 2e-6f))
                << "pitch " << pitch << " angles " << q.eulerAngles() << " " << rebuilt << " vs " << q;
        }
    }
}

TEST(MathQuaternion, EulerAnglesRebuildRandomRotations) {
    // The fixed seed produces the same 2000 rotations on every run, so a failure can be repeated.
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = random.RotationUniform();
        const Quaternion rebuilt = Quaternion::Euler(q.eulerAngles());
        ASSERT_TRUE(Approximately(rebuilt, q, 2e-6f)) << q << " -> " << q.eulerAngles();
    }
}

TEST(MathQuaternion, InverseUndoesTheRotation) {
    const std::vector<Quaternion> rotations = {
        Quaternion::identity(),
        Quaternion::Euler(10.0f, 20.0f, 30.0f),
        Quaternion::AngleAxis(179.0f, {1.0f, -2.0f, 0.5f}),
        {0.0f, 2.0f, 0.0f, 2.0f},  // not unit: the inverse still cancels it
    };
    for (const auto& q : rotations) {
        SCOPED_TRACE(testing::Message() << q);
        // The last entry has squared length 0 + 4 + 0 + 4 = 8. Negating x, y and z alone would
        // give 8 times the identity, so Inverse has to divide by that squared length as well.
        EXPECT_TRUE(Approximately(Quaternion::Inverse(q) * q, Quaternion::identity(), 1e-6f));
        EXPECT_TRUE(Approximately(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-6f));
    }
    const Quaternion q = Quaternion::Euler(-30.0f, 45.0f, 60.0f);
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(Approximately(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
}

TEST(MathQuaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up());
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right());
    const Vector3 v{0.2f, 0.7f, -0.4f};
    // Rotating by the product must equal rotating by pitch first and then by yaw.
    EXPECT_TRUE(Approximately((yaw * pitch) * v, yaw * (pitch * v), 1e-6f));
    EXPECT_TRUE(Approximately((yaw * pitch) * Vector3::up(), Vector3::right(), 1e-6f));
    EXPECT_TRUE(Approximately((pitch * yaw) * Vector3::up(), Vector3::forward(), 1e-6f));
}

TEST(MathQuaternion, AngleIsAccurateForTinyAndOppositeRotations) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90.0f, Vector3::right())), 90.0f,
                1e-4f);
    // The dot product is -1 here. Passed to 2 * acos with its sign, it would report 360 degrees.
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-4f);  // same rotation
    // A 2*acos(dot) version returns 0 here: the dot rounds to exactly 1.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, Vector3::up())), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(180.0f, Vector3::forward())), 180.0f, 1e-3f);
}

TEST(MathQuaternion, LerpTakesTheShortWayAndStaysNormalised) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(40.0f, Vector3::up());
    const Quaternion bFlipped{-b.x, -b.y, -b.z, -b.w};  // same rotation, opposite hemisphere
    // The negative dot product is what forces a sign flip inside Lerp. Without it the checks below
    // would say nothing about the short way.
    ASSERT_LT(Quaternion::Dot(a, bFlipped), 0.0f);
    const Quaternion mid = Quaternion::Lerp(a, bFlipped, 0.5f);
    // Halfway between two unit quaternions the normalised blend lies at exactly half the angle, so
    // 20 degrees is right even for Lerp. Away from the ends and the middle it is not proportional
    // to t.
    EXPECT_NEAR(Quaternion::Angle(mid, Quaternion::AngleAxis(20.0f, Vector3::up())), 0.0f, 1e-3f);
    EXPECT_GT(Quaternion::Dot(a, mid), 0.0f);

    const Quaternion far = Quaternion::Euler(170.0f, -60.0f, 35.0f);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(Norm(Quaternion::Lerp(a, far, t)), 1.0f, 1e-6f) << "t " << t;
        // Blending b with its own negation and no sign flip would reach zero at t = 0.5, leaving
        // nothing to normalise.
        EXPECT_NEAR(Norm(Quaternion::Lerp(b, bFlipped, t)), 1.0f, 1e-6f) << "t " << t;
    }
    // A t outside [0, 1] is clamped, so 3 gives b and -1 gives a.
    EXPECT_TRUE(Approximately(Quaternion::Lerp(a, b, 3.0f), b, 1e-6f));
    EXPECT_TRUE(Approximately(Quaternion::Lerp(a, b, -1.0f), a, 1e-6f));
}

TEST(MathQuaternion, SlerpMovesAtConstantAngularSpeed) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(120.0f, Vector3::up());
    for (const float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "t " << t);
        const Quaternion s = Quaternion::Slerp(a, b, t);
        // The angle from the start grows in proportion to t: 30 degrees at 0.25 and 108 at 0.9.
        EXPECT_NEAR(Quaternion::Angle(a, s), 120.0f * t, 1e-3f);
        EXPECT_NEAR(Norm(s), 1.0f, 1e-6f);
    }
    // nlerp would be about 4 degrees off at t = 0.25 over 120 degrees.
    EXPECT_GT(std::fabs(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.25f)) - 30.0f), 1.0f);
    const Quaternion bFlipped{-b.x, -b.y, -b.z, -b.w};
    // Half of the short 120 degree arc is 60. Going the long way would cover 240 degrees and give
    // 120.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, bFlipped, 0.5f)), 60.0f, 1e-3f);
    EXPECT_TRUE(Approximately(Quaternion::Slerp(a, b, 2.0f), b, 1e-6f));
}

TEST(MathQuaternion, RotateTowardsStepsWithoutOvershooting) {
    const Quaternion from = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Quaternion to = Quaternion::Euler(0.0f, 100.0f, 0.0f);
    // The two rotations are 90 degrees apart, so a step of 30 covers a third and lands on yaw 40.
    EXPECT_TRUE(Approximately(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0.0f, 40.0f, 0.0f), 1e-5f));
    // Once the step covers the remaining angle, the result must equal the target, with no
    // tolerance argument here.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 90.0f), to);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 500.0f), to);
    // No angle is left, so a fraction formed as step over angle would divide by zero.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(MathQuaternion, LookRotationPointsForwardAndKeepsUpUpright) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    const std::vector<Case> cases = {
        {Vector3::forward(), Vector3::up()},       {Vector3::right(), Vector3::up()},
        {Vector3::back(), Vector3::up()},          {{1.0f, 1.0f, 1.0f}, Vector3::up()},
        {{-2.0f, -0.5f, 0.1f}, Vector3::up()},     {Vector3::forward(), Vector3::right()},
        {{0.0f, -3.0f, 1.0f}, {0.0f, 2.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward << " up " << c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Norm(q), 1.0f, 1e-6f);
        EXPECT_TRUE(Approximately(q * Vector3::forward(), c.forward.normalized(), 1e-6f)) << q * Vector3::forward();
        // Local up lies in the plane of forward and the requested up, on the up side.
        const Vector3 localUp = q * Vector3::up();
        const Vector3 localRight = q * Vector3::right();
        // Forward alone leaves the roll open. A level right axis limits it to upright or upside
        // down, and the positive dot product below picks upright.
        EXPECT_NEAR(Vector3::Dot(localRight, c.up), 0.0f, 1e-6f);
        EXPECT_GT(Vector3::Dot(localUp, c.up), 0.0f);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    // A zero vector has no direction to look in, so the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(Approximately(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0.0f, 90.0f, 0.0f), 1e-6f));
}

// An up that is zero or parallel to forward has a zero cross product with it and cannot fix the
// roll. The test checks unit length and the forward direction, and leaves the roll free.
TEST(MathQuaternion, LookRotationWithUselessUpStillPointsForward) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    const std::vector<Case> cases = {
        {Vector3::up(), Vector3::up()},
        {Vector3::down(), Vector3::up()},
        {{0.0f, 5.0f, 0.0f}, Vector3::up()},
        {Vector3::right(), {2.0f, 0.0f, 0.0f}},
        {{1.0f, 1.0f, 0.0f}, {-3.0f, -3.0f, 0.0f}},
        {Vector3::right(), Vector3::zero()},
    };
    for (const auto& [forward, up] : cases) {
        const Quaternion q = Quaternion::LookRotation(forward, up);
        EXPECT_NEAR(Norm(q), 1.0f, 1e-6f);
        EXPECT_TRUE(Approximately(q * Vector3::forward(), forward.normalized(), 1e-6f)) << forward;
    }
}

TEST(MathQuaternion, FromToRotationTurnsOneDirectionIntoTheOther) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Opposite pairs also have a zero cross product, so the axis must come from elsewhere; any
    // axis perpendicular to from meets the checks. The last pair is nearly parallel and tests
    // precision at small angles.
    const std::vector<Case> cases = {
        {Vector3::forward(), Vector3::right()},      {Vector3::up(), {1.0f, 1.0f, 0.0f}},
        {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -7.0f}},   {Vector3::forward(), Vector3::forward()},
        {Vector3::forward(), Vector3::back()},       {Vector3::right(), Vector3::left()},
        {{1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f}}, {{0.3f, -0.2f, 0.9f}, {0.31f, -0.2f, 0.9f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Norm(q), 1.0f, 1e-6f);
        EXPECT_TRUE(Approximately(q * c.from.normalized(), c.to.normalized(), 1e-6f)) << q * c.from.normalized();
        // Many rotations carry one direction into another. Requiring the angle between the two
        // vectors selects the smallest and rules out added twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(MathQuaternion, NormalizeAndFormatting) {
    // The length of (0, 0, 3, 4) is 5, which gives 0.6 and 0.8.
    EXPECT_TRUE(Approximately(Quaternion(0.0f, 0.0f, 3.0f, 4.0f).normalized(), {0.0f, 0.0f, 0.6f, 0.8f}, 1e-6f));
    // Zero length cannot be divided out, so Normalize falls back to the identity.
    EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::identity());
    EXPECT_EQ(Quaternion(), Quaternion::identity());
    EXPECT_EQ(Quaternion::identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    EXPECT_EQ(fmt::format("{}", Quaternion(0.5f, -0.5f, 0.5f, -0.5f)), "(0.50000, -0.50000, 0.50000, -0.50000)");
}

}  // namespace
}  // namespace engine
