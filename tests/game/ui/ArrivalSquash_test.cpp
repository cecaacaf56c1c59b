// An item with a squash landing on the player's stack: it squashes and springs back to its
// exact size in its slot, and the slot never moves while it does.
#include <gtest/gtest.h>

#include "game/ui/FeedbackWorld.h"

namespace uitest {
namespace {

using namespace Corvanith::GameName;

class ArrivalSquash : public FeedbackFixture {
protected:
    void SetUp() override { Start("Feedback"); }
};

TEST_F(ArrivalSquash, ALandedItemSquashesAndSettlesAtItsSizeInItsSlot) {
    World().Stock(World().Stack(), DataObjects::ItemType::Box);  // a plain crate below
    auto* item = World().Spawn("templates/Squashy").GetComponent<Transportable>();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(World().Stack().Add(item));
    const engine::Vector3 slot = item->transform().localPosition();
    EXPECT_EQ(slot, World().Stack().GetPosition(1));

    World().RunFor(0.06);
    EXPECT_LT(item->transform().localScale().y, 0.9f) << "squashed";
    EXPECT_GT(item->transform().localScale().x, 1.1f);
    EXPECT_EQ(item->transform().localPosition(), slot);

    World().RunFor(0.4);
    EXPECT_EQ(item->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(item->transform().localPosition(), slot);
}

}  // namespace
}  // namespace uitest
