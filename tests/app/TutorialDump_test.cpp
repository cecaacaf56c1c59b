// The dump's "ftue" on a two-step tutorial: the steps in the controller's order with their
// states, the step on show (none during the pause between steps and after the last one) and
// the completion flag.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/support/RunGame.h"
#include "game/economy/GameplayEvents.h"

namespace {

using nlohmann::json;

class AppTutorialDump : public testing::Test {
protected:
    AppTutorialDump() : session_(MakeOptions()) {}
    void SetUp() override { ASSERT_EQ(session_.Start(), ""); }

    static app::Options MakeOptions() {
        app::Options o;
        o.headless = true;
        o.dataDir = testsupport::FreshFolder("tutorial-dump");
        o.assetsDir = STACKWORKS_TEST_FIXTURES "/tutorial";
        return o;
    }
    json Tutorial() { return json::parse(session_.dump().Line())["ftue"]; }
    void RunFor(double seconds) { session_.engine().RunFor(seconds, 1.0 / 60.0); }

    app::GameSession session_;
};

TEST_F(AppTutorialDump, FollowsTheStepsFromFirstToLast) {
    RunFor(0.1);
    EXPECT_EQ(Tutorial(),
              json::parse(R"({"steps": [{"id": "first", "state": "Locked"}, {"id": "second", "state": "Locked"}],
                                         "current": {"index": 0, "id": "first"}, "completed": false})"));
    Corvanith::GameName::GameplayEvents::SendItemCollectedEvent();
    EXPECT_EQ(Tutorial()["steps"][0]["state"], "UnLocked");
    EXPECT_EQ(Tutorial()["current"], nullptr) << "nothing is on show during the pause between steps";
    RunFor(0.6);
    EXPECT_EQ(Tutorial()["current"], json({{"index", 1}, {"id", "second"}}));
    Corvanith::GameName::GameplayEvents::SendItemCollectedEvent();
    RunFor(0.6);
    EXPECT_EQ(Tutorial()["current"], nullptr);
    EXPECT_EQ(Tutorial()["steps"][1]["state"], "UnLocked");
}

}  // namespace
