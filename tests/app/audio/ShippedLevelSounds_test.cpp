// The sound board in the shipped level: a stamper's press is heard once per box, from the
// stamper beside the belt the box is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/audio/FakeMixer.h"
#include "app/audio/SoundBoard.h"
#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/ConveyorSystem.h"

namespace {

using Corvanith::GameName::GameplayEvents;

// Plays the shipped level headless and checks that one box put on a belt gives one press and one
// sound. The press arrives by two routes: the test's own listener on ItemStampedEvent sorts it by
// the belt its stamper hangs under, while the sound board turns it into a "stamp" entry in the
// fake mixer's log. Comparing both shows a press that is announced twice, comes from another
// belt's stamper, or goes unheard. The session has to be started and run past the splash before
// the belt can be found.
class AppShippedLevelSounds : public testing::TestWithParam<const char*> {
protected:
    AppShippedLevelSounds() : session_(MakeOptions()) {}
    void SetUp() override {
        ASSERT_EQ(session_.Start(), "");
        // The board's clock is the engine's time, so bursts are measured in simulated seconds,
        // however fast the headless run goes.
        board_ = std::make_unique<app::SoundBoard>(std::make_unique<audiotest::FakeMixer>(log_),
                                                   std::filesystem::path(testsupport::ShippedAssets()) / "sounds",
                                                   [this] { return session_.engine().time().exactTime; });
        ASSERT_TRUE(board_->Start());
    }

    static app::Options MakeOptions() {
        app::Options o;
        o.headless = true;
        o.dataDir = testsupport::FreshFolder("shipped-sounds");
        o.assetsDir = testsupport::ShippedAssets();
        return o;
    }
    long Heard(const char* effect) const { return std::count(log_->played.begin(), log_->played.end(), effect); }

    // Declared before the board, so it is destroyed after it: the board's clock callback reads
    // this session.
    app::GameSession session_;
    std::shared_ptr<audiotest::MixerLog> log_ = std::make_shared<audiotest::MixerLog>();
    std::unique_ptr<app::SoundBoard> board_;
};

// The walk starts at t itself, so the root counts as within itself; a null t is within nothing.
bool Within(const engine::Transform* t, const engine::Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

TEST_P(AppShippedLevelSounds, AStamperIsHeardOncePerBox) {
    session_.engine().RunFor(6.0, 1.0 / 60.0);  // past the splash, into the level
    engine::GameObject* beltObject = session_.engine().scenes().GetActiveScene()->Find(GetParam());
    ASSERT_NE(beltObject, nullptr);
    // The packing belt stands in a hall that is bought later; the press does not depend on it.
    for (engine::Transform* t = &beltObject->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    auto* belt = beltObject->GetComponent<Corvanith::GameName::ConveyorSystem>();
    ASSERT_NE(belt, nullptr);
    // Presses heard while the level was starting up are subtracted later, so the count covers this
    // box alone.
    const long before = Heard("stamp");
    int fromThisBelt = 0, elsewhere = 0;
    auto listener = GameplayEvents::ItemStampedEvent.Connect(
        [&](engine::Transform* stamper) { ++(Within(stamper, beltObject->transform()) ? fromThisBelt : elsewhere); });

    ASSERT_TRUE(belt->InsertItem(belt->InputItemType()));
    session_.engine().RunFor(8.0, 1.0 / 60.0);
    EXPECT_EQ(fromThisBelt, 1) << "one press for one box, announced by the stamper beside it";
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(Heard("stamp") - before, 1);
}

// The name generator keeps the first word, "Stamping Belt" becoming "Stamping", because a
// GoogleTest name may not contain a space.
INSTANTIATE_TEST_SUITE_P(
    ShippedBelts, AppShippedLevelSounds, testing::Values("Stamping Belt", "Packing Belt"),
    [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find(' ')); });

}  // namespace
