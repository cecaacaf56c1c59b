/*
 * Plays both sides of an item transfer without any storage: the answers come from the fields
 * offered and accepts, and the extract and receive calls are recorded for the test to read.
 * Describe exposes those two fields to scene data, and a test can also change them between frames.
 * A callback runs inside the call itself, so the caller has its answer before the method returns.
 */
#pragma once
// A zone for the player's tests: gives items of one type and takes any type, or refuses, and
// counts what it was asked, so a test sees exactly which calls the action timer made.

#include <functional>

#include "engine/core/Event.h"
#include "game/data/ItemType.h"
#include "game/zones/IItemExtractor.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/ZoneBase.h"

namespace actorstest {

class TestZone : public Corvanith::GameName::ZoneBase,
                 public Corvanith::GameName::IItemExtractor,
                 public Corvanith::GameName::IItemReceiver {
public:
    using ItemType = DataObjects::ItemType;

    ItemType offered = ItemType::Box;
    bool accepts = true;
    // Both counters go up before accepts is consulted, so refused calls count too; CanExtractItem
    // and CanReceiveItem leave them alone.
    int extractCalls = 0;
    int receiveCalls = 0;
    // Holds Size until the first ReceiveItem call, then the type last passed in, even if it was
    // refused.
    ItemType lastReceived = ItemType::Size;

    engine::Event<>& OnItemExtract() override { return extracted_; }
    engine::Event<>& OnItemReceive() override { return received_; }
    Corvanith::GameName::IItemStorage* Storage() const override { return nullptr; }
    void SetStorage(Corvanith::GameName::IItemStorage*) override {}
    // ReceiveItem does not check its argument against this type.
    ItemType AcceptedItemType() const override { return offered; }
    void InitializeExtractor(Corvanith::GameName::IItemStorage*) override {}
    void InitializeReceiver(Corvanith::GameName::IItemStorage*) override {}
    bool CanExtractItem() override { return accepts; }
    bool CanReceiveItem(ItemType) override { return accepts; }
    bool ExtractItem(std::function<void(bool)> callback) override {
        ++extractCalls;
        if (callback) callback(accepts);
        return accepts;
    }
    bool ReceiveItem(ItemType type, std::function<void(bool)> callback) override {
        ++receiveCalls;
        lastReceived = type;
        if (callback) callback(accepts);
        return accepts;
    }

    static void Describe(auto& type) {
        ZoneBase::Describe(type);
        type.Field("offered", &TestZone::offered);
        type.Field("accepts", &TestZone::accepts);
    }

private:
    engine::Event<> extracted_;
    engine::Event<> received_;
};

}  // namespace actorstest
