// The MAX sign over the player: shown while the carried stack (or the count) is full, above the
// stack's top, popping in as it appears, hidden again when there is room.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/ui/FeedbackWorld.h"

namespace uitest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

class MaxSign : public FeedbackFixture {
protected:
    void SetUp() override { Start("Feedback"); }
    engine::GameObject& Sign() { return World().Object("Max Text"); }
};

TEST_F(MaxSign, AFullStackShowsItAboveTheTopAndTakingOneHidesIt) {
    World().Stock(World().Stack(), ItemType::Box);
    EXPECT_FALSE(Sign().activeSelf());
    Transportable& top = World().Stock(World().Stack(), ItemType::Box);  // two of two
    ASSERT_TRUE(Sign().activeSelf());
    const float topOfStack = top.transform().position().y + top.Height();
    EXPECT_GT(Sign().transform().position().y, topOfStack) << "it reads above the stack";

    World().Stack().Take();
    EXPECT_FALSE(Sign().activeSelf());
}

TEST_F(MaxSign, WithNoStackItSitsAtItsOwnPlace) {
    Player& player = World().ThePlayer();
    player.InitializeStorage(1, 0, ItemType::Box);
    ASSERT_TRUE(player.AddItem());
    ASSERT_TRUE(Sign().activeSelf());
    EXPECT_FLOAT_EQ(Sign().transform().localPosition().y, 1.5f);
}

TEST_F(MaxSign, ItPopsInFromSmallToItsSize) {
    auto& label = World().Get<engine::TextLabel>("Max Text");
    const float size = label.fontSize;
    World().Stock(World().Stack(), ItemType::Box);
    World().Stock(World().Stack(), ItemType::Box);
    World().Frame();
    EXPECT_LT(label.fontSize, size);
    World().RunFor(0.4);
    EXPECT_FLOAT_EQ(label.fontSize, size);
}

TEST_F(MaxSign, AFullCountShowsItAsSoonAsTheLastOneIsTaken) {
    Player& player = World().ThePlayer();
    player.InitializeStorage(2, 1, ItemType::Box);
    ASSERT_TRUE(player.AddItem());
    EXPECT_TRUE(Sign().activeSelf()) << "no need to try for one more";
    ASSERT_TRUE(player.RemoveItem());
    EXPECT_FALSE(Sign().activeSelf());
}

}  // namespace
}  // namespace uitest
