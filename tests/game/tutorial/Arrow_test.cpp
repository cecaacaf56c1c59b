// The tutorial arrow's bob: a vertical offset of at most 2 units drawn per arrow, reached at
// 1 s and left again to be back at the start at 2 s.

#include <cmath>

#include <gtest/gtest.h>

#include "game/tutorial/Arrow.h"
#include "game/tutorial/support/TutorialWorld.h"

namespace {

using Corvanith::GameName::Arrow;
using tutorialtest::TutorialFixture;

TEST_F(TutorialFixture, ArrowBobsBetweenItsStartAndItsOwnOffsetEveryTwoSeconds) {
    auto& world = Start("Steps");
    world.Frame(0.0);  // start-up only: the clock stays at 0
    const Arrow& arrow = world.Get<Arrow>("Left Arrow");
    const engine::Vector3 origin = arrow.Origin();
    const float r = arrow.Displacement().y;
    EXPECT_EQ(origin, engine::Vector3(0, 1, 0));
    EXPECT_EQ(arrow.Displacement().x, 0.0f);
    EXPECT_EQ(arrow.Displacement().z, 0.0f);
    EXPECT_LE(std::fabs(r), Arrow::MaxDisplacement);
    EXPECT_NE(r, world.Get<Arrow>("Right Arrow").Displacement().y) << "each arrow draws its own offset";

    // Quarter steps land on exact binary fractions, so the positions are exact.
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f};
    for (float s : expected) {
        world.Frame(0.25);
        const engine::Vector3 p = world.Object("Left Arrow").transform().localPosition();
        EXPECT_FLOAT_EQ(p.y, origin.y + s * r) << "at " << world.Now() << " s";
        EXPECT_EQ(p.x, origin.x);
        EXPECT_EQ(p.z, origin.z);
    }
}

}  // namespace
