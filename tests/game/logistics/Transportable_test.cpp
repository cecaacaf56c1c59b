// Item objects: the two looks follow the sellable flag, and the stored measurements are only
// re-measured when nothing was stored.

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/support/LogisticsWorld.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::Transportable;

class LogisticsItems : public LogisticsFixture {
protected:
    void SetUp() override { Start("Items"); }
    Transportable& Spawn(const char* path) { return *World().Spawn(path).GetComponent<Transportable>(); }
    static engine::GameObject& Child(Transportable& item, const char* name) {
        return item.transform().Find(name)->gameObject();
    }
};

TEST_F(LogisticsItems, StartShowsTheLookOfTheStoredFlagWhateverTheTemplateSaved) {
    // The template says sellable but still shows the plain look and hides the shiny one.
    Transportable& item = Spawn("templates/Looks");
    World().Frame();
    EXPECT_TRUE(item.CanBeSold());
    EXPECT_FALSE(Child(item, "Plain Look").activeSelf());
    EXPECT_TRUE(Child(item, "Shiny Look").activeSelf());
}

TEST_F(LogisticsItems, SetSellableSwitchesBothLooksEachWay) {
    Transportable& item = Spawn("templates/Looks");
    World().Frame();
    for (bool sellable : {false, true, false}) {
        item.SetSellable(sellable);
        EXPECT_EQ(item.CanBeSold(), sellable);
        EXPECT_EQ(Child(item, "Plain Look").activeSelf(), !sellable);
        EXPECT_EQ(Child(item, "Shiny Look").activeSelf(), sellable);
    }
}

TEST_F(LogisticsItems, SetSellableWithoutLooksOnlySetsTheFlag) {
    Transportable& item = Spawn("templates/Bare");
    World().Frame();
    item.SetSellable(true);
    EXPECT_TRUE(item.CanBeSold());
    EXPECT_EQ(item.transform().childCount(), 0u);
}

TEST_F(LogisticsItems, UnmeasuredItemHasNoHeightAndZeroSize) {
    Transportable& item = Spawn("templates/Bare");
    EXPECT_EQ(item.Height(), -1.0f);
    EXPECT_EQ(item.Size(), (engine::Vector3{0, 0, 0}));
}

TEST_F(LogisticsItems, GetSizeWithoutActiveRendererIsUnitAndSkipsInactiveChildren) {
    EXPECT_EQ(Spawn("templates/Bare").GetSize(), (engine::Vector3{1, 1, 1}));
    // The inactive child's 9-unit renderer is ignored; the active one is measured.
    EXPECT_EQ(Spawn("templates/Measured").GetSize(), (engine::Vector3{1, 2, 0.5f}));
}

TEST_F(LogisticsItems, GetHeightKeepsAStoredSizeAndMeasuresOnlyWhenNoneIsStored) {
    Transportable& measured = Spawn("templates/Measured");
    EXPECT_EQ(measured.GetHeight(), 3.0f);  // the stored (2, 3, 4), not the renderer's 2
    EXPECT_EQ(measured.Size(), (engine::Vector3{2, 3, 4}));

    Transportable& bare = Spawn("templates/Bare");
    EXPECT_EQ(bare.GetHeight(), 1.0f);  // measured: no renderer gives (1, 1, 1)
    EXPECT_EQ(bare.Size(), (engine::Vector3{1, 1, 1}));

    measured.UpdateSizes();
    EXPECT_EQ(measured.Size(), (engine::Vector3{1, 2, 0.5f}));
    EXPECT_EQ(measured.Height(), measured.Size().y);
}

}  // namespace
}  // namespace logisticstest
