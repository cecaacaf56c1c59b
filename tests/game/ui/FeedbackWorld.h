#pragma once
// The feedback tests' world: a player with its refusal detector and flash, a sell pad taking only
// sellable stacked items into a one-slot counter, a pickup pad, a box bin (a drop zone of counted
// boxes with a two-box room) on a child pad, a money pile with its popups and the money counter.
// Each station stands 10 units further along x than the one before.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/actors/Player.h"
#include "game/composition/FactoryInstaller.h"
#include "game/data/ItemDatabase.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace uitest {

class FeedbackWorld : public gametest::GameWorld {
public:
    explicit FeedbackWorld(const std::filesystem::path& dataFolder) : GameWorld("feedback", dataFolder) {}

    // Where the stations stand along x.
    static constexpr float kAway = 0, kSellPad = 10, kPickup = 20, kBin = 30, kPile = 40;

    Corvanith::GameName::Player& ThePlayer() { return Get<Corvanith::GameName::Player>("Player"); }
    Corvanith::GameName::TransportableStorage& Stack() {
        return Get<Corvanith::GameName::TransportableStorage>("Player");
    }

    // Puts the player at x and runs one physics step, so the trigger contacts change now.
    void PlaceAt(float x) {
        Object("Player").transform().SetPosition({x, 0, 0});
        Frame(0.02);
    }

    // A crate with the catalogue record of `type`, added to `storage`.
    Corvanith::GameName::Transportable& Stock(Corvanith::GameName::TransportableStorage& storage,
                                              DataObjects::ItemType type) {
        const Corvanith::GameName::ItemDatabase* catalogue = nullptr;
        for (engine::GameObject* go : scene_->AllObjects())
            if (auto* installer = go->GetComponent<::FactoryInstaller>()) catalogue = installer->itemDatabase.get();
        if (!catalogue) throw std::runtime_error("the scene binds no item catalogue");
        auto* item = Spawn("templates/Crate").GetComponent<Corvanith::GameName::Transportable>();
        item->SetItem(catalogue->GetItem(type));
        if (!storage.Add(item)) throw std::runtime_error("the storage refused the crate");
        return *item;
    }

    // The active labels of popup objects, in scene order.
    std::vector<engine::TextLabel*> Popups() {
        std::vector<engine::TextLabel*> out;
        for (engine::GameObject* go : scene_->AllObjects())
            if (go->Name() == "Popup" && go->activeInHierarchy() && !go->IsDestroyQueued())
                if (auto* label = go->GetComponent<engine::TextLabel>()) out.push_back(label);
        return out;
    }
};

using FeedbackFixture = gametest::WorldFixture<FeedbackWorld>;

}  // namespace uitest
