// Scale pulses: what Play and Pulse leave the scale at, and the one-second quiet start.

#include <gtest/gtest.h>

#include "game/logistics/support/LogisticsWorld.h"
#include "game/tools/ScaleStepAnim.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::ScaleStepAnim;

class LogisticsScalePulse : public LogisticsFixture {
protected:
    void SetUp() override { Start("Items"); }
    ScaleStepAnim& Spawn(const char* path) { return *World().Spawn(path).GetComponent<ScaleStepAnim>(); }
};

TEST_F(LogisticsScalePulse, PulseWithASingleStepChangesNothing) {
    ScaleStepAnim& one = Spawn("templates/OneStep");
    one.Pulse();
    World().RunFor(0.5);
    EXPECT_EQ(one.transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    one.Play();  // the one step does run when played
    World().RunFor(0.5);
    EXPECT_EQ(one.transform().localScale(), (engine::Vector3{3, 3, 3}));
}

TEST_F(LogisticsScalePulse, PlaySquashesAndSettlesAtFullSizeAfterSevenTenths) {
    ScaleStepAnim& anim = Spawn("templates/Popper");  // spawned at 0 s: does not play by itself
    World().Frame();
    anim.Play();
    World().RunFor(0.05);
    EXPECT_NE(anim.transform().localScale(), (engine::Vector3{1, 1, 1}));
    World().RunFor(0.7);
    EXPECT_EQ(anim.transform().localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(LogisticsScalePulse, PlayOnStartOnlyAfterTheLevelsFirstSecond) {
    struct Case {
        double spawnAt;
        bool plays;
    };
    for (const Case c : {Case{0.5, false}, Case{2.0, true}}) {
        Start("Items");
        World().RunFor(c.spawnAt);
        ScaleStepAnim& anim = Spawn("templates/Popper");
        World().RunFor(0.1);
        EXPECT_EQ(anim.transform().localScale() != (engine::Vector3{1, 1, 1}), c.plays) << "spawned at " << c.spawnAt;
    }
}

}  // namespace
}  // namespace logisticstest
