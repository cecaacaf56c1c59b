// The shipped level's stampers press visibly: a raw box put on either stamping belt, as the
// belt's drop pad puts one, reaches the stamp unstamped, makes the stamper's head dip onto the
// belt and come back up, once, and leaves the stamp sellable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/Transportable.h"

namespace {

class AppStamperPress : public testing::TestWithParam<const char*> {
protected:
    AppStamperPress() : session_(MakeOptions()) {}
    void SetUp() override { ASSERT_EQ(session_.Start(), ""); }

    static app::Options MakeOptions() {
        app::Options o;
        o.headless = true;
        o.dataDir = testsupport::FreshFolder("stamper-press");
        o.assetsDir = testsupport::ShippedAssets();
        return o;
    }
    engine::Scene& Scene() { return *session_.engine().scenes().GetActiveScene(); }

    app::GameSession session_;
};

TEST_P(AppStamperPress, TheHeadDipsOnceForAnUnstampedBoxAndComesBackUp) {
    session_.engine().RunFor(6.0, 1.0 / 60.0);  // past the splash, into the level
    engine::GameObject* beltObject = Scene().Find(GetParam());
    ASSERT_NE(beltObject, nullptr);
    // The packing belt stands in a hall that is bought later; the press does not depend on it.
    for (engine::Transform* t = &beltObject->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    auto* belt = beltObject->GetComponent<Corvanith::GameName::ConveyorSystem>();
    engine::Transform* head = beltObject->transform().Find("Stamping Machine/Press Head");
    ASSERT_TRUE(belt && head);
    ASSERT_EQ(belt->InputItemType(), DataObjects::ItemType::RawBox);
    ASSERT_TRUE(belt->InsertItem(belt->InputItemType()));
    Corvanith::GameName::Transportable* box = nullptr;
    for (std::size_t i = 0; i < beltObject->transform().childCount() && !box; ++i)
        box = beltObject->transform().GetChild(i).gameObject().GetComponent<Corvanith::GameName::Transportable>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->CanBeSold()) << "a raw box waits for the stamp";
    const engine::Handle<Corvanith::GameName::Transportable> stamped(box);

    float lowest = 0.0f;
    int dips = 0;
    bool down = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        session_.engine().Frame(1.0 / 60.0);
        const float y = head->localPosition().y;
        lowest = std::min(lowest, y);
        if (!down && y < -0.2f) ++dips;
        down = y < -0.2f;
        if (dips == 1 && stamped) {
            EXPECT_TRUE(stamped->CanBeSold()) << "stamped by the time the head is down";
        }
    }
    EXPECT_LT(lowest, -0.3f) << "the head came down towards the box";
    EXPECT_EQ(dips, 1) << "one press for one box";
    EXPECT_NEAR(head->localPosition().y, 0.0f, 1e-4f) << "and it went back up";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedBelts, AppStamperPress, testing::Values("Stamping Belt", "Packing Belt"),
    [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find(' ')); });

}  // namespace
