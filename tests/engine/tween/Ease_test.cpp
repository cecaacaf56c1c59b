// Easing curves: exact end points for every curve, known values in between, and the
// mirror relations that tie each In curve to its Out and InOut forms.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

// The loop walks the enumerators by number from 0 up to Flash, so it depends on their values
// having no gaps and on Flash being the last; a curve added after Flash would be skipped. The end
// points are compared with EXPECT_EQ, so a curve that reaches 0.9999999 at t = 1 fails.
TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << "ease " << i;
    }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked examples at t = 0.5: OutQuad is 1 - 0.5 * 0.5 = 0.75, OutExpo is 1 - 2^-5 = 0.96875,
    // and OutElastic is 1 + 2^-5 * sin(150 degrees) = 1.015625.
    const Case cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},  // the default curve is OutQuad
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::Flash, 0.3f, 0.3f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::Linear, 1.5f, 1.0f},  // t is clamped
        {Ease::InQuad, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " t " << c.t;
}

// The three forms of one curve shape, so that the relation tests can loop over shapes. The name is
// used in failure messages.
struct Family {
    const char* name;
    Ease in, out, inOut;
};

// Linear, Flash and Unset have no In, Out and InOut forms and so have no row. A new shape added
// here is picked up by both relation tests below.
const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(TweenEase, OutIsInPlayedBackwardsAndInOutIsPointSymmetric) {
    for (const Family& f : kFamilies) {
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f) << f.name;
        // Samples run from 0.05 to 0.95, which leaves the exact end points to the first test.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For Cubic at t = 0.5 the In value 0.125 must equal 1 minus the Out value 0.875.
            EXPECT_NEAR(EaseValue(f.in, t), 1.0f - EaseValue(f.out, 1.0f - t), 1e-5f) << f.name << " t " << t;
            EXPECT_NEAR(EaseValue(f.inOut, t), 1.0f - EaseValue(f.inOut, 1.0f - t), 1e-5f) << f.name << " t " << t;
        }
    }
}

TEST(TweenEase, InOutFirstHalfIsTheInCurveCompressed) {
    // Elastic and Back use their own period and overshoot for the in-out form, so they differ.
    for (const Family& f : kFamilies) {
        if (f.in == Ease::InElastic || f.in == Ease::InBack) continue;
        // Stopping below 0.5 keeps 2t inside the In curve's range. For Quad at t = 0.25,
        // InQuad(0.5) * 0.5 = 0.125, which is the InOut value.
        for (float t = 0.05f; t < 0.5f; t += 0.1f)
            EXPECT_NEAR(EaseValue(f.inOut, t), EaseValue(f.in, 2.0f * t) * 0.5f, 1e-5f) << f.name << " t " << t;
    }
}

TEST(TweenEase, OvershootingCurvesLeaveTheUnitRange) {
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    // The peak is searched for in steps of 0.01 because the curve oscillates; the highest swing is
    // near t = 0.15, at about 1.35.
    float peak = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) peak = std::max(peak, EaseValue(Ease::OutElastic, t));
    EXPECT_GT(peak, 1.2f) << "amplitude 1 with period 0.3 rings well above the end";
}

}  // namespace
