// The drone's looks: the rotor's spin rate whatever the frame rate, about its own axis, and the
// body's wobble angles over game time.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/actors/DroneBladeRotation.h"
#include "game/actors/DroneWobble.h"
#include "game/actors/support/DroneWorld.h"

namespace dronetest {
namespace {

using Corvanith::GameName::DroneBladeRotation;
using Corvanith::GameName::DroneWobble;
using engine::Vector3;

// Signed turn, degrees, from a to b about `axis` (a and b at right angles to it).
float TurnAbout(Vector3 a, Vector3 b, Vector3 axis) {
    return std::atan2(Vector3::Dot(Vector3::Cross(a, b), axis), Vector3::Dot(a, b)) * engine::Mathf::Rad2Deg;
}

class DroneVisuals : public DroneFixture {};

TEST_F(DroneVisuals, RotorTurns1440DegreesPerSecondAboutItsOwnAxisAtAnyFrameRate) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // repeated until one second has passed
    };
    const Case cases[] = {{"30 fps", {1.0 / 30}},
                          {"60 fps", {1.0 / 60}},
                          {"144 fps", {1.0 / 144}},
                          {"uneven", {1.0 / 20, 1.0 / 50, 0.03}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("Visuals");
        World().Frame();  // start-up: the rotor takes its random starting angle
        engine::Transform& rotor = World().Object("Rotor").transform();
        const Vector3 axis = rotor.up();
        const double end = World().Engine().time().exactTime + 1.0 - 1e-9;
        float turned = 0.0f;
        for (std::size_t i = 0; World().Engine().time().exactTime < end; ++i) {
            const Vector3 before = rotor.forward();
            World().Frame(c.frames[i % c.frames.size()]);
            turned += TurnAbout(before, rotor.forward(), axis);
            ASSERT_NEAR(Vector3::Distance(rotor.up(), axis), 0.0f, 1e-4f) << "the rotor's own axis moved";
        }
        EXPECT_NEAR(turned, 1440.0f, 0.05f);
    }
}

TEST_F(DroneVisuals, BodyTiltsBySineAndCosineOfGameTimeKeepingItsYaw) {
    struct Case {
        const char* body;
        float intensity, frequency, yaw;
    };
    const Case cases[] = {{"Default Body", 5.0f, 1.0f, 0.0f}, {"Tuned Body", 12.0f, 0.5f, 40.0f}};
    Start("Visuals");
    for (double t : {0.25, 1.1, 2.7}) {
        World().RunFor(t - World().Engine().time().exactTime, 0.05);
        const float now = World().Now();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.body) + " at " + std::to_string(now));
            const Vector3 euler{c.intensity * std::sin(now * 3.0f * c.frequency), c.yaw,
                                c.intensity * std::cos(now * 5.0f * c.frequency)};
            // The angles are set as the world rotation, whatever the turned mount above.
            const engine::Quaternion actual = World().Object(c.body).transform().rotation();
            EXPECT_LT(engine::Quaternion::Angle(actual, engine::Quaternion::Euler(euler)), 0.1f);
            const Vector3& stored = World().Get<DroneWobble>(c.body).Rotation();
            EXPECT_NEAR(stored.x, euler.x, 1e-4f);
            EXPECT_NEAR(stored.y, c.yaw, 1e-6f);
            EXPECT_NEAR(stored.z, euler.z, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace dronetest
