// Refusals on the shipped level's pads: a count of the type a belt takes goes onto its drop pad
// quietly; any other type is turned away there, as the belt itself turns it away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/Player.h"
#include "game/economy/GameplayEvents.h"

namespace {

using Corvanith::GameName::GameplayEvents;
using DataObjects::ItemType;

// One load tried on one pad; `refused` tells whether at least one refusal is expected or none at
// all.
struct BeltCase {
    const char* name;
    const char* pad;  // the drop pad's object, reached by walking from the start
    ItemType carried;
    bool refused;
};

class AppShippedRefusals : public testing::TestWithParam<BeltCase> {
protected:
    AppShippedRefusals() : session_(MakeOptions()) {}
    void SetUp() override { ASSERT_EQ(session_.Start(), ""); }

    static app::Options MakeOptions() {
        app::Options o;
        o.headless = true;
        o.dataDir = testsupport::FreshFolder("shipped-refusals");
        o.assetsDir = testsupport::ShippedAssets();
        return o;
    }
    // Throws on a missing object, since a function returning a reference can't use gtest's fatal
    // assertions; gtest reports the exception as a failure of that case.
    engine::GameObject& Find(const char* name) {
        engine::GameObject* found = session_.engine().scenes().GetActiveScene()->Find(name);
        if (!found) throw std::runtime_error(std::string("no object ") + name);
        return *found;
    }

    app::GameSession session_;
};

// The order matters: the level must be loaded before its objects are looked up, and the load and
// listener must be in place before the player reaches the pad, or an early refusal would be
// missed.
TEST_P(AppShippedRefusals, ABeltsDropPadTurnsAwayTheTypesItsBeltDoesNotTake) {
    const BeltCase& c = GetParam();
    session_.engine().RunFor(6.0, 1.0 / 60.0);  // past the splash, into the level
    engine::GameObject& pad = Find(c.pad);
    // An object under an inactive parent stays inactive, so the pad and each ancestor up to the
    // root are switched on.
    for (engine::Transform* t = &pad.transform(); t; t = t->parent()) t->gameObject().SetActive(true);
    engine::GameObject& player = Find("Player");
    player.GetComponent<Corvanith::GameName::Player>()->InitializeStorage(10, 3, c.carried);
    std::vector<std::string> refused;
    // Declared after `refused`, which its callback writes to, so it is destroyed first. The event
    // may pass a null transform, recorded as "(none)".
    auto listener = GameplayEvents::RefusedEvent.Connect(
        [&](engine::Transform* where) { refused.push_back(where ? where->gameObject().Name() : "(none)"); });

    // The player is placed straight on the pad, with no walk that could cross other pads, and half
    // a second, 30 frames, lets the pad react.
    player.transform().SetPosition(pad.transform().position());
    session_.engine().RunFor(0.5, 1.0 / 60.0);
    if (c.refused)
        EXPECT_FALSE(refused.empty()) << "carrying another type onto " << c.pad << " was not refused";
    else
        EXPECT_TRUE(refused.empty()) << refused.front();
}

// Each pad gets one load it accepts and one it refuses, so a pad that refused everything, or
// nothing, would fail one of its rows. Raw boxes pass on both belts.
INSTANTIATE_TEST_SUITE_P(
    Belts, AppShippedRefusals,
    testing::Values(BeltCase{"RawBoxesOntoTheStampingBelt", "Belt Drop Zone", ItemType::RawBox, false},
                    BeltCase{"ProductsOntoTheStampingBelt", "Belt Drop Zone", ItemType::Product1, true},
                    BeltCase{"RawBoxesOntoThePackingBelt", "Packing Drop Zone", ItemType::RawBox, false},
                    BeltCase{"BoxesOntoThePackingBelt", "Packing Drop Zone", ItemType::Box, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
