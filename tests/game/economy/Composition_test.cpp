// Composing the economy scene: the save store the game installer makes is the one the
// managers use, with its cooldown and hash; a missing binding is a composition error that
// names what is missing.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/inject/SceneContext.h"
#include "engine/reactive/MessageBroker.h"
#include "game/composition/FactoryInstaller.h"
#include "game/composition/GameInstaller.h"
#include "game/economy/EconomyWorld.h"

namespace {

using Corvanith::GameName::GameInstaller;
using Corvanith::Lite::Utils::ISaveSystem;
using Corvanith::Lite::Utils::SaveMode;
using economytest::EconomyFixture;
using economytest::EconomyWorld;
using gametest::SavedValue;

class EconomyComposition : public EconomyFixture {};

// Compares addresses, not contents: the container must hand out the very objects that the
// installers and the default broker own. Equal copies would fail.
TEST_F(EconomyComposition, TheManagersShareTheStoreTheGameInstallerMade) {
    auto& world = Start();
    auto& context = world.Object("Scene Context");
    auto* installer = context.GetComponent<GameInstaller>();
    engine::Injector* container = context.GetComponent<engine::SceneContext>()->container();
    // An assertion, not an expectation, because the store is dereferenced further down.
    ASSERT_NE(installer->SaveSystem(), nullptr);
    EXPECT_EQ(container->Resolve<ISaveSystem>("test"), installer->SaveSystem().get());
    EXPECT_EQ(container->Resolve<Corvanith::GameName::StatDatabase>("test"),
              context.GetComponent<FactoryInstaller>()->statDatabase.get());
    EXPECT_EQ(container->Resolve<engine::IMessageBroker>("test"), engine::MessageBroker::Default().get());

    // The write goes in through the manager and is read back through the installer's store. If the
    // manager had a store of its own, the fallback 0 would come back instead of 70.
    world.Game().AddMoney(70);
    EXPECT_EQ(installer->SaveSystem()->GetValue<int>("Money", 0), 70);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "SaveData_hash")) << "the integrity hash is on";
}

TEST_F(EconomyComposition, TheStoreHoldsBackOrdinaryWritesForOneSecond) {
    auto& world = Start();
    ISaveSystem& store = *world.Object("Scene Context").GetComponent<GameInstaller>()->SaveSystem();
    world.Frame();  // a write at real time 0 does not start the cooldown
    store.SetValue("probe", 1, SaveMode::Force);
    // This falls inside the cooldown that the forced write has just started, so the file still
    // holds 1.
    store.SetValue("probe", 2, SaveMode::Normal);
    EXPECT_EQ(SavedValue(folder_, "probe"), nlohmann::json(1));
    // Steps of 1/60 s carry the clock just past the one-second cooldown, so the next ordinary
    // write reaches the file at once.
    world.Engine().RunFor(1.05, 1.0 / 60.0);
    store.SetValue("probe", 3, SaveMode::Normal);
    EXPECT_EQ(SavedValue(folder_, "probe"), nlohmann::json(3));
}

struct MissingBinding {
    const char* scene;
    std::vector<const char*> named;  // parts of the message
};

class EconomyCompositionErrors : public EconomyFixture, public ::testing::WithParamInterface<MissingBinding> {};

// Passes only if Load throws a CompositionError whose text holds every listed part. A load that
// succeeds reaches FAIL, and an exception of another type is not caught here and fails the test as
// well.
TEST_P(EconomyCompositionErrors, AMissingBindingIsACompositionErrorNamingIt) {
    const MissingBinding& c = GetParam();
    EconomyWorld world(folder_);
    try {
        world.Load(c.scene);
        FAIL() << c.scene << " was composed";
    } catch (const engine::CompositionError& e) {
        const std::string message = e.what();
        for (const char* part : c.named) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// The scene name doubles as the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyCompositionErrors,
    ::testing::Values(MissingBinding{"MissingStatManager", {"FactoryInstaller.statManager", "not set"}},
                      MissingBinding{"MissingItemDatabase", {"FactoryInstaller.itemDatabase", "not set"}},
                      MissingBinding{"NoSaveStore", {"GameManager", "ISaveSystem", "nobody bound"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
