/*
 * Checks a seeded generator at three levels: the raw 32-bit sequence, the values derived from it,
 * and the distributions those values follow. The first two compare fixed outputs, so they also fix
 * how many raw draws a call consumes and in what order. The distribution tests count samples in
 * buckets or regions and compare the shares with the exact probability. Each test builds its own
 * generators from constant seeds, so results repeat and do not depend on test order.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// The tolerances rest on this size. A share of 0.1 over 100000 draws has a standard deviation of
// about 0.00095, so a margin of 0.006 is more than six of them; far fewer draws would make it too
// tight.
constexpr int kDraws = 100000;

// Published reference output of PCG32 seeded with state 42 on stream 54.
TEST(MathRandom, MatchesTheReferencePcg32Sequence) {
    Random random(42);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                   0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (const std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

// Recorded from this implementation: a change here changes every seeded world.
TEST(MathRandom, DerivedValuesAreStableForAFixedSeed) {
    Random random(42);
    // Value keeps the top 24 bits of one draw and divides by 2^24 - 1, so both 0 and 1 can occur.
    EXPECT_FLOAT_EQ(random.Value(), static_cast<float>(0xa15c02b7u >> 8) / 16777215.0f);
    EXPECT_FLOAT_EQ(random.Value(), static_cast<float>(0x7b47f409u >> 8) / 16777215.0f);
    // One generator feeds all the checks below in turn, so adding, removing or reordering a call
    // changes every later expected value.
    Random other(2024);
    const std::vector<int> expectedInts = {57, 18, 50, 33, 88, 25, 8, 80};
    for (const int value : expectedInts) EXPECT_EQ(other.Range(0, 100), value);
    // Exact bits: these use only correctly rounded operations, so every platform agrees.
    EXPECT_EQ(other.OnUnitSphere(), Vector3(-0x1.8697f8p-6f, 0x1.a95ed2p-1f, 0x1.1cb3a2p-1f));
    EXPECT_EQ(other.RotationUniform(), Quaternion(-0x1.8218b4p-1f, 0x1.c0e2dp-2f, -0x1.ceabbap-2f, 0x1.7f4e9ep-3f));
}

TEST(MathRandom, EqualSeedsAgreeAndDifferentSeedsDiffer) {
    Random a(123456789);
    Random b(123456789);
    Random c(123456790);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t va = a.NextUInt();
        ASSERT_EQ(va, b.NextUInt()) << "draw " << i;
        ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
        ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
        if (va != c.NextUInt()) ++differences;
        // The results are dropped; the calls take c through the same kinds of draws as a and b.
        c.Range(-5.0f, 5.0f);
        c.OnUnitSphere();
    }
    // Allows at most nine chance matches in 1000 draws, though neighbouring seeds should hardly
    // ever agree.
    EXPECT_GT(differences, 990);
}

TEST(MathRandom, SeedRestartsTheSequence) {
    Random random(99);
    const std::uint32_t first = random.NextUInt();
    const std::uint32_t second = random.NextUInt();
    random.Seed(99);
    EXPECT_EQ(random.NextUInt(), first);
    EXPECT_EQ(random.NextUInt(), second);
    EXPECT_NE(Random(0).NextUInt(), Random(1).NextUInt());
}

TEST(MathRandom, ValueStaysInTheUnitIntervalWithAFlatSpread) {
    Random random(1);
    std::array<int, 10> buckets{};
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // A value of exactly 1 would give index 10, so min puts it in the last bucket.
        ++buckets[std::min(9, static_cast<int>(v * 10.0f))];
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
    for (const int count : buckets) EXPECT_NEAR(count / double{kDraws}, 0.1, 0.006);
}

TEST(MathRandom, FloatRangeIsInclusiveAndAcceptsEitherOrder) {
    Random random(2);
    for (const auto& [lo, hi] : std::array<std::pair<float, float>, 3>{{{-3.0f, 7.0f}, {7.0f, -3.0f}, {0.1f, 0.3f}}}) {
        const float low = std::min(lo, hi);
        const float high = std::max(lo, hi);
        double sum = 0.0;
        for (int i = 0; i < kDraws; ++i) {
            const float v = random.Range(lo, hi);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            sum += v;
        }
        EXPECT_NEAR(sum / kDraws, (low + high) / 2.0, (high - low) * 0.01);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // The width of this range overflows to infinity, so computing low + (high - low) * t directly
    // would fail here.
    const float huge = std::numeric_limits<float>::max();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(std::isfinite(random.Range(-huge, huge)));
}

TEST(MathRandom, IntRangeExcludesMaxAndHitsEveryValueEvenly) {
    Random random(3);
    std::array<int, 7> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        // Shifts -3..3 onto the indices 0..6.
        ++counts[static_cast<std::size_t>(v + 3)];
    }
    for (const int count : counts) EXPECT_NEAR(count / double{kDraws}, 1.0 / 7.0, 0.006);
    // An empty or reversed int range returns its first argument, unlike the float overload, which
    // accepts the bounds in either order.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(8, 9), 8);
}

TEST(MathRandom, IntRangeSpanningTheWholeIntTypeDoesNotOverflow) {
    Random random(4);
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    int negatives = 0;
    for (int i = 0; i < 10000; ++i) {
        // The span is 2^32 - 1, too large for an int, so the subtraction needs unsigned or wider
        // arithmetic.
        const int v = random.Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        if (v < 0) ++negatives;
    }
    EXPECT_NEAR(negatives / 10000.0, 0.5, 0.03);
}

// With a span of 3 * 2^30, a plain draw % span would make the lowest third of the
// range twice as likely as the rest (1/2 of draws instead of 1/3).
TEST(MathRandom, IntRangeHasNoModuloBiasForHugeSpans) {
    Random random(9);
    constexpr int kMin = std::numeric_limits<int>::min();
    // Adding the steps one at a time stays within int all the way from -2^31 to 2^30, whereas 3 *
    // (1 << 30) would overflow by itself.
    constexpr int kMax = kMin + (1 << 30) + (1 << 30) + (1 << 30);  // 2^30
    constexpr int kFirstThirdEnd = kMin + (1 << 30);
    int firstThird = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int v = random.Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        // The 2^32 raw values form four blocks of 2^30 and the span has three, so a plain
        // remainder would fold the fourth block back onto this third.
        if (v < kFirstThirdEnd) ++firstThird;
    }
    EXPECT_NEAR(firstThird / double{kDraws}, 1.0 / 3.0, 0.01);
}

TEST(MathRandom, InsideUnitShapesFillTheirVolumeUniformly) {
    Random random(5);
    int innerBall = 0;
    int innerDisc = 0;
    Vector3 ballSum;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = random.InsideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        ballSum += p;
        if (p.sqrMagnitude() < 0.25f) ++innerBall;
        const Vector2 q = random.InsideUnitCircle();
        ASSERT_LE(q.sqrMagnitude(), 1.0f);
        if (q.sqrMagnitude() < 0.25f) ++innerDisc;
    }
    // Radius below 1/2 holds 1/8 of a ball's volume and 1/4 of a disc's area.
    EXPECT_NEAR(innerBall / double{kDraws}, 0.125, 0.006);
    EXPECT_NEAR(innerDisc / double{kDraws}, 0.25, 0.006);
    // The mean of evenly spread points lies near the centre. This catches a lopsided sampler that
    // the radius counts would miss.
    EXPECT_TRUE(Approximately(ballSum / static_cast<float>(kDraws), Vector3::zero(), 0.01f));
}

// On a uniform sphere each coordinate is uniform on [-1, 1] (equal-height bands
// have equal area), which a normalised cube sample would violate.
void ExpectUniformHeights(const std::vector<float>& heights) {
    std::array<int, 10> bands{};
    // Maps a height of -1 to band 0 and 0 to band 5; exactly 1 would give 10 and is folded into
    // band 9.
    for (const float h : heights) ++bands[std::min(9, static_cast<int>((h + 1.0f) * 5.0f))];
    for (const int count : bands) EXPECT_NEAR(count / static_cast<double>(heights.size()), 0.1, 0.006);
}

TEST(MathRandom, OnUnitSphereGivesUniformUnitDirections) {
    Random random(6);
    std::vector<float> heights;
    std::vector<float> sideways;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 d = random.OnUnitSphere();
        ASSERT_NEAR(d.magnitude(), 1.0f, 1e-6f);
        heights.push_back(d.y);
        sideways.push_back(d.x);
    }
    ExpectUniformHeights(heights);
    // A second axis catches a sampler that is uniform along y only.
    ExpectUniformHeights(sideways);
}

TEST(MathRandom, RotationUniformCoversRotationsEvenly) {
    Random random(8);
    std::vector<float> heights;
    int within90 = 0;
    int within120 = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Quaternion q = random.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // A uniform rotation sends a fixed direction to a uniform point on the sphere. Twist about
        // that direction does not show here, so the angle counts are needed too.
        heights.push_back((q * Vector3::forward()).y);
        const float angle = Quaternion::Angle(Quaternion::identity(), q);
        if (angle <= 90.0f) ++within90;
        if (angle <= 120.0f) ++within120;
    }
    ExpectUniformHeights(heights);
    // For uniform rotations P(angle <= a) = (a - sin a) / pi.
    const auto fractionWithin = [](double radians) { return (radians - std::sin(radians)) / std::numbers::pi; };
    // The formula gives about 0.182 for 90 degrees and 0.391 for 120.
    EXPECT_NEAR(within90 / double{kDraws}, fractionWithin(std::numbers::pi / 2.0), 0.006);
    EXPECT_NEAR(within120 / double{kDraws}, fractionWithin(2.0 * std::numbers::pi / 3.0), 0.006);
}

}  // namespace
}  // namespace engine
