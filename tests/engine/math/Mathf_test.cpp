/*
 * Exercises scalar float helpers: rounding, wrapping, tolerant comparison, interpolation, clamping
 * and angle arithmetic. The larger tests walk a table of inputs and expected results, with a trace
 * that names the failing row. The rounding table is shared: it runs once in the mode the program
 * starts with and again under three other floating-point modes, so a new row must hold in all of
 * them.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// One row drives both the float and the int check, so expected has to be a whole number.
struct RoundCase {
    float value;
    float expected;
};

// Ties go to the even neighbour; 0.49999997f is the classic floor(x + 0.5) trap
// (x + 0.5 rounds up to 1); the last rows are ties where the float grid is coarse.
// clang-format off
const std::vector<RoundCase> kRoundCases = {
    {0.5f, 0.0f},          {1.5f, 2.0f},          {2.5f, 2.0f},      {3.5f, 4.0f},
    {-0.5f, -0.0f},        {-1.5f, -2.0f},        {-2.5f, -2.0f},    {-3.5f, -4.0f},
    {2.4f, 2.0f},          {2.6f, 3.0f},          {-2.4f, -2.0f},    {-2.6f, -3.0f},
    {0.49999997f, 0.0f},   {-0.49999997f, -0.0f}, {1.0f, 1.0f},      {0.0f, 0.0f},
    {4194304.5f, 4194304.0f}, {4194305.5f, 4194306.0f}, {8388607.5f, 8388608.0f},
    {-8388607.5f, -8388608.0f}, {1e30f, 1e30f},
};
// clang-format on

void ExpectRoundTable() {
    for (const auto& c : kRoundCases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        // Float comparison treats -0 and 0 as equal, so the sign of a zero result goes unchecked
        // here; NegativeResultsKeepTheirSign covers it with signbit.
        EXPECT_EQ(Mathf::Round(c.value), c.expected);
        // Casting a float outside the int range is undefined behaviour, so the 1e30 row skips the
        // int check. The other rows reach at most 8388608 and pass the limit.
        if (std::fabs(c.expected) < 1e9f) {
            EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected));
        }
    }
}

TEST(MathRound, TiesGoToEven) { ExpectRoundTable(); }

// Restores the rounding mode even if an expectation throws.
class RoundingModeGuard {
public:
    // The initialiser runs before the body, so saved_ holds the mode from before the change.
    explicit RoundingModeGuard(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
    ~RoundingModeGuard() { std::fesetround(saved_); }
    // A copy would restore the mode a second time when it died, so copying is disabled.
    RoundingModeGuard(const RoundingModeGuard&) = delete;
    RoundingModeGuard& operator=(const RoundingModeGuard&) = delete;

private:
    int saved_;
};

TEST(MathRound, IgnoresTheCurrentRoundingMode) {
    // These are the modes other than round-to-nearest. A Round that followed the current mode
    // would turn 2.4 into 3 under FE_UPWARD.
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        // Declared inside the loop body so that each pass puts the mode back before the next one
        // starts, and later tests are not affected.
        const RoundingModeGuard guard(mode);
        ExpectRoundTable();
    }
}

TEST(MathRound, NegativeResultsKeepTheirSign) {
    // -0.4 rounds to -0, which only the sign bit can tell from 0.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.4f)));
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
    EXPECT_FALSE(std::signbit(Mathf::Round(0.5f)));
}

TEST(MathRound, IntConversionsSaturateInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1e10 is above the largest int, 2147483647, so the result stops at that limit. NaN has no
    // nearest limit and gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), kMax);
    EXPECT_EQ(Mathf::RoundToInt(-1e10f), kMin);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), kMax);
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), kMin);
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    // -2^31 is exact as a float and is itself the smallest int, so this is an ordinary result at
    // the edge, not a saturated one.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), kMin);
}

TEST(MathRound, FloorAndCeilGoTheRightWayForNegatives) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
}

// Serves both Repeat and PingPong. For Repeat, length is the whole period; for PingPong it is the
// peak, and the period is twice as long.
struct WaveCase {
    float t;
    float length;
    float expected;
};

// Negative input wraps upward: -1 with length 3 gives -1 + 3 = 2, where std::fmod would keep the
// sign and return -1.
TEST(MathRepeat, WrapsIntoHalfOpenRange) {
    const std::vector<WaveCase> cases =
        {
            {5.0f, 3.0f, 2.0f},     {-1.0f, 3.0f, 2.0f}, {3.0f, 3.0f, 0.0f},  {0.0f, 3.0f, 0.0f},
            {-3.0f, 3.0f, 0.0f},    {7.5f, 2.5f, 0.0f},  {-0.5f, 2.0f, 1.5f}, {370.0f, 360.0f, 10.0f},
            {-1e-8f, 360.0f, 0.0f},  // t + 360 rounds to 360, which must fold back to 0
            {2.5f, 0.0f, 0.0f},      // degenerate length
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Repeat(" << c.t << ", " << c.length << ")");
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected);
    }
}

TEST(MathRepeat, NeverReachesLengthOrGoesNegative) {
    for (const float length : {0.1f, 1.0f, 360.0f}) {
        for (int i = -20000; i <= 20000; ++i) {
            // Sweeps t from about -274 to 274. The small offset puts i = 0 just below zero, where
            // adding the length can round up to the length itself.
            const float t = static_cast<float>(i) * 0.0137f - 1e-7f;
            const float r = Mathf::Repeat(t, length);
            ASSERT_GE(r, 0.0f) << "t " << t << " length " << length;
            ASSERT_LT(r, length) << "t " << t << " length " << length;
        }
    }
}

// The value climbs to length and falls back again. With length 1, 9.25 is 1.25 past four full
// periods of 2, and 2 - 1.25 = 0.75. Negative input mirrors, so -2.5 and 2.5 both give 1.5 for
// length 2.
TEST(MathPingPong, BouncesBetweenZeroAndLength) {
    const std::vector<WaveCase> cases = {
        {3.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f}, {0.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 2.0f},  {4.0f, 2.0f, 0.0f},
        {5.0f, 2.0f, 1.0f}, {0.5f, 2.0f, 0.5f},  {2.5f, 2.0f, 1.5f}, {-2.5f, 2.0f, 1.5f}, {9.25f, 1.0f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "PingPong(" << c.t << ", " << c.length << ")");
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.expected);
    }
}

// Neither tolerance would do alone: a relative one rejects 0 against 1e-7, and an absolute one
// small enough to reject 0 against 1e-3 also rejects 1e6 against 1e6 + 0.5. Equal infinities must
// match although their difference is NaN.
TEST(MathApproximately, CombinesRelativeAndAbsoluteTolerance) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    const float inf = Mathf::Infinity;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {1.0f, 1.0f + 1e-7f, true}, {0.0f, 1e-7f, true},        {0.0f, std::sin(Mathf::PI), true},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {1.0f, 1.001f, false},
        {0.0f, 1e-3f, false},       {-1.0f, 1.0f, false},       {inf, inf, true},
        {inf, -inf, false},         {nan, nan, false},          {100.0f, 100.00005f, true},
        {1e-3f, 1.0001e-3f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    }
}

TEST(MathInterpolation, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // The endpoints may run downward: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    // Equal endpoints would mean dividing 0 by 0; the expected answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathInterpolation, SmoothStepEasesBetweenTheEndpoints) {
    // The weight is 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625, and times 10 that is 1.5625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 3.0f), 4.0f);
}

TEST(MathScalar, ClampHandlesBothOverloads) {
    EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
    EXPECT_EQ(Mathf::Clamp(9, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(2.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.25f), 0.0f);
}

TEST(MathScalar, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // A version built on the sign bit would return -1 for negative zero.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathScalar, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 5.0f, 2.0f), 5.0f);
}

TEST(MathScalar, EpsilonIsTheSmallestPositiveFloat) {
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest subnormal is a tie between it and 0, which rounds to 0. The machine
    // epsilon would still be positive after halving.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

// A difference of 270 becomes 270 - 360 = -90. Exactly half a turn is reported as +180, and 540
// wraps to the same value.
TEST(MathAngles, DeltaAngleIsTheShortSignedDifference) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    const std::vector<Case> cases = {
        {0.0f, 90.0f, 90.0f},   {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {-720.0f, 45.0f, 45.0f}, {90.0f, 90.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected);
    }
}

TEST(MathAngles, AngleHelpersTakeTheShortWayRound) {
    // The short way is +20, so halfway is 350 + 10. The result is not wrapped back below 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);  // t clamped to 1
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 covers the remaining 20, so the target comes back as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

}  // namespace
}  // namespace engine
