#pragma once
// Test stations for belts: a block that records what the belt asks of it, and a receiver that
// counts what reaches it and pays the catalogue value into the game manager.

#include <vector>

#include "engine/core/Event.h"
#include "game/data/ItemDatabase.h"
#include "game/data/ItemType.h"
#include "game/economy/GameManager.h"
#include "game/logistics/BaseConveyorBlock.h"
#include "game/zones/IItemReceiver.h"

namespace Corvanith::GameName {
class Transportable;
}  // namespace Corvanith::GameName

namespace belttest {

// A time-based block that remembers each call it received.
class BeltProbeBlock : public Corvanith::GameName::BaseConveyorBlock {
public:
    struct Call {
        float progress;
        const Corvanith::GameName::Transportable* item;
    };
    float duration = 1.0f;
    std::vector<Call> calls;

    float GetUnitDuration() const override { return duration; }
    void Process(float progress, Corvanith::GameName::Transportable& item) override {
        calls.push_back({progress, &item});
    }

    static void Describe(auto& type) { type.Field("duration", &BeltProbeBlock::duration); }
};

// A receiver that takes anything while `accept` is on.
class BeltReceiverStub : public engine::Component, public Corvanith::GameName::IItemReceiver {
public:
    bool accept = true;
    std::vector<DataObjects::ItemType> received;
    int paid = 0;

    engine::Event<>& OnItemReceive() override { return onReceive_; }
    Corvanith::GameName::IItemStorage* Storage() const override { return nullptr; }
    void SetStorage(Corvanith::GameName::IItemStorage*) override {}
    void InitializeReceiver(Corvanith::GameName::IItemStorage*) override {}
    bool CanReceiveItem(DataObjects::ItemType) override { return accept; }
    bool ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) override;

    static void Describe(auto& type) {
        type.Field("accept", &BeltReceiverStub::accept);
        type.Construct(&BeltReceiverStub::Construct);
    }

private:
    void Construct(Corvanith::GameName::GameManager* gameManager, Corvanith::GameName::ItemDatabase* items) {
        gameManager_ = gameManager;
        items_ = items;
    }
    engine::Event<> onReceive_;
    Corvanith::GameName::GameManager* gameManager_ = nullptr;
    Corvanith::GameName::ItemDatabase* items_ = nullptr;
};

// A plain (non-component) receiver, as a belt may also be wired to in code.
class PlainReceiver : public Corvanith::GameName::IItemReceiver {
public:
    bool accept = true;
    int count = 0;
    engine::Event<>& OnItemReceive() override { return onReceive_; }
    Corvanith::GameName::IItemStorage* Storage() const override { return nullptr; }
    void SetStorage(Corvanith::GameName::IItemStorage*) override {}
    void InitializeReceiver(Corvanith::GameName::IItemStorage*) override {}
    bool CanReceiveItem(DataObjects::ItemType) override { return accept; }
    bool ReceiveItem(DataObjects::ItemType, std::function<void(bool)> callback) override {
        ++count;
        if (callback) callback(true);
        return true;
    }

private:
    engine::Event<> onReceive_;
};

}  // namespace belttest
