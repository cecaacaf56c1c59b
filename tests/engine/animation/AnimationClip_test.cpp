// Animation clips: sampling a track between, before and after its keys (linear for positions
// and scales, spherical for rotations), reading a clip file, and broken clip files refused
// with a message that names the file and what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/SceneError.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/animation/support/ArmScene.h"

namespace {

using engine::AnimationKey;
using engine::AnimationProperty;
using engine::AnimationTrack;
using engine::Quaternion;
using engine::Vector3;

// The keys must be in place before PrepareRotations, which works out the arcs between them; a
// track whose keys are set without this call samples by slerp instead.
AnimationTrack Track(AnimationProperty property, std::vector<AnimationKey> keys) {
    AnimationTrack track;
    track.property = property;
    track.keys = std::move(keys);
    track.PrepareRotations();
    return track;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct VectorCase {
    const char* what;
    double time;
    Vector3 expected;
};

TEST(AnimationClipTrack, PositionsAndScalesAreLinearBetweenKeysAndHeldOutside) {
    // Three keys, so a sample has to find its own pair, and a pair of keys at one time (a jump).
    const std::vector<AnimationKey> keys = {
        {0.25f, {0, 0, 0}}, {0.75f, {2, 4, -6}}, {1.25f, {2, 0, 0}}, {1.25f, {5, 5, 5}}, {2.0f, {6, 5, 5}}};
    // Each expected value follows from the fraction of its span. At 0.375 that is (0.375 - 0.25) /
    // 0.5 = 0.25, a quarter of {2, 4, -6}; at 1.0 it is 0.5, the middle of {2, 4, -6} and {2, 0,
    // 0}.
    const VectorCase cases[] = {
        {"before the first key: the first value", 0.0, {0, 0, 0}},
        {"on the first key", 0.25, {0, 0, 0}},
        {"a quarter into the first span", 0.375, {0.5f, 1, -1.5f}},
        {"on an inner key", 0.75, {2, 4, -6}},
        {"halfway into the second span", 1.0, {2, 2, -3}},
        {"on a doubled key: the later one", 1.25, {5, 5, 5}},
        {"after the last key: the last value", 9.0, {6, 5, 5}},
    };
    // Both properties share the same keys and expected values, so a difference in how either is
    // sampled shows up under its own trace.
    for (AnimationProperty property : {AnimationProperty::LocalPosition, AnimationProperty::LocalScale}) {
        const AnimationTrack track = Track(property, keys);
        for (const VectorCase& c : cases) {
            SCOPED_TRACE(std::string(engine::NameOf(property)) + ": " + c.what);
            ExpectNear(track.SampleVector(c.time), c.expected);
        }
    }
}

TEST(AnimationClipTrack, RotationsTurnAtAConstantRateBetweenTheKeyRotations) {
    // Two axes at once, so a lerp of the Euler angles would land somewhere else.
    const Quaternion from = Quaternion::Euler(0, 0, 0), to = Quaternion::Euler(90, 90, 0);
    // The keys start at 1 s, not 0, so a sample has to subtract the first key's time to get its
    // fraction.
    const AnimationTrack track = Track(AnimationProperty::LocalRotation, {{1.0f, {0, 0, 0}}, {2.0f, {90, 90, 0}}});
    // The two rotations lie 120 degrees apart, not 90, since both axes turn at once.
    const float total = Quaternion::Angle(from, to);
    for (double t : {1.25, 1.5, 1.75}) {
        SCOPED_TRACE(t);
        const Quaternion q = track.SampleRotation(t);
        // At 1.25 a quarter of the turn is done: 30 degrees from the first key and 90 to the
        // second. Checking one distance alone would accept a rotation off the arc; the two add up
        // to the whole turn only on it.
        EXPECT_NEAR(Quaternion::Angle(from, q), float(t - 1.0) * total, 1e-2f) << "constant turning rate";
        EXPECT_NEAR(Quaternion::Angle(q, to), float(2.0 - t) * total, 1e-2f) << "on the arc between the keys";
    }
    // Halfway along the arc is 60 degrees from the start, while Euler(45, 45, 0) is about 62.8, so
    // the tolerance still tells the two apart.
    EXPECT_FALSE(engine::Approximately(track.SampleRotation(1.5), Quaternion::Euler(45, 45, 0), 1e-3f));
    EXPECT_TRUE(engine::Approximately(track.SampleRotation(0.0), from)) << "held before the first key";
    EXPECT_TRUE(engine::Approximately(track.SampleRotation(5.0), to)) << "held after the last key";
}

TEST(AnimationClipTrack, ARotationTakesTheShortWayRound) {
    // 270 degrees about y is the same rotation as -90, so the short way at half time is -45 and
    // not 135.
    const AnimationTrack track = Track(AnimationProperty::LocalRotation, {{0.0f, {0, 0, 0}}, {1.0f, {0, 270, 0}}});
    EXPECT_TRUE(engine::Approximately(track.SampleRotation(0.5), Quaternion::Euler(0, -45, 0), 1e-5f))
        << track.SampleRotation(0.5);
}

TEST(AnimationClipTrack, APreparedTrackSamplesAsTheQuaternionSlerpDoes) {
    // Prepared tracks keep the arcs between their keys; unprepared ones (built in code) slerp.
    const Vector3 ends[] = {{0, 120, 0}, {0, 270, 0}, {30, -60, 45}, {0, 0.5f, 0}};
    for (const Vector3& end : ends) {
        SCOPED_TRACE(end);
        const AnimationTrack prepared = Track(AnimationProperty::LocalRotation, {{0.0f, {10, 0, 0}}, {1.0f, end}});
        AnimationTrack raw;
        raw.property = AnimationProperty::LocalRotation;
        // Only the keys are copied and PrepareRotations is not called, so this track takes the
        // slerp path while the other uses its stored arcs.
        raw.keys = prepared.keys;
        // 0.0 and 1.0 fall on the keys themselves, where both ways must still give the key
        // rotations.
        for (double t : {0.0, 0.3, 0.5, 0.9, 1.0}) {
            const Quaternion expected =
                Quaternion::Slerp(Quaternion::Euler(10, 0, 0), Quaternion::Euler(end), float(t));
            EXPECT_TRUE(engine::Approximately(prepared.SampleRotation(t), expected, 1e-5f)) << t;
            EXPECT_TRUE(engine::Approximately(raw.SampleRotation(t), expected, 1e-5f)) << t;
        }
    }
}

// Gives the file tests a suite name of their own; the engine and the fixture assets come from
// ArmScene.
class AnimationClipFile : public animtest::ArmScene {};

TEST_F(AnimationClipFile, AClipFileIsReadWithItsEventsInTimeOrder) {
    // The asset is named without a file extension; FileOf, used in the tests below, gives the file
    // behind such a name.
    const auto clip = engine_.assets().Load<engine::AnimationClip>("animations/Swing");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_TRUE(clip->loop);
    // ASSERT rather than EXPECT on the sizes, since the lines after each one index into the list
    // and would read past its end.
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_EQ(clip->tracks[0].path, "Base");
    EXPECT_EQ(clip->tracks[0].property, AnimationProperty::LocalRotation);
    ASSERT_EQ(clip->tracks[0].keys.size(), 2u);
    ExpectNear(clip->tracks[0].keys[1].value, {0, 90, 0});
    ASSERT_EQ(clip->events.size(), 2u);
    // The file lists the event at 0.5 first.
    EXPECT_EQ(clip->events[0].method, "Tick");
    EXPECT_EQ(clip->events[0].path, "");
    EXPECT_EQ(clip->events[1].method, "PickUp");
    EXPECT_EQ(clip->events[1].path, "Base/Arm/Gripper");
    EXPECT_FLOAT_EQ(clip->events[1].time, 0.5f);
}

struct BrokenClip {
    const char* asset;
    // A part of the message, without the file name, which is checked apart from it.
    const char* says;
};

TEST_F(AnimationClipFile, ABrokenClipIsRefusedNamingItsFileAndTheFault) {
    const BrokenClip cases[] = {
        {"broken/UnknownProperty", "field \"tracks[0].property\": unknown name \"LocalPos\"; the names allowed are "
                                   "LocalPosition, LocalRotation, LocalScale"},
        {"broken/KeysOutOfOrder", "track 0 (\"Base\", LocalPosition): key 2 at 0.2 s comes before key 1 at 0.5 s"},
        {"broken/TrackWithoutKeys", "track 0 (\"Base\", LocalScale) has no keys"},
        {"broken/EventAfterEnd", "event 0 (\"PickUp\") at 1.5 s lies outside the clip"},
        {"broken/EventWithoutMethod", "event 0 at 0.5 s has no \"method\""},
        {"broken/LoopWithoutLength", "a looping clip needs a \"length\" above 0"},
    };
    for (const BrokenClip& c : cases) {
        SCOPED_TRACE(c.asset);
        const std::string file = engine_.assets().FileOf(c.asset).string();
        try {
            // The load has to throw. If it returns, the failure is recorded and the loop goes on,
            // so one clip that loads does not hide the results of the others.
            engine_.assets().LoadAsset(c.asset);
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match only at the start, so the message must open with the
            // file's name, not just contain it.
            EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST_F(AnimationClipFile, ASceneThatNamesABrokenClipIsRefusedWithTheClipsFault) {
    const std::string clipFile = engine_.assets().FileOf("broken/KeysOutOfOrder").string();
    try {
        // Scene 1 of the fixture uses the clip with its keys out of order, so the clip's error has
        // to come out of the scene load.
        engine_.scenes().LoadScene(1);
        ADD_FAILURE() << "loaded";
    } catch (const engine::SceneError& e) {
        // Here the clip's file and fault may stand anywhere in the message, which leaves room for
        // text about the scene before them.
        EXPECT_NE(std::string(e.what()).find(clipFile + ": track 0"), std::string::npos) << e.what();
    }
}

}  // namespace
