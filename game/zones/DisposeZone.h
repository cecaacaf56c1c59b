#pragma once
// A zone that takes every item and keeps nothing: the item simply vanishes.

#include <functional>

#include "engine/core/Event.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/ZoneBase.h"

namespace Corvanith::GameName {

class DisposeZone : public ZoneBase, public IItemReceiver {
public:
    engine::Event<>& OnItemReceive() override { return _onItemReceive; }
    IItemStorage* Storage() const override { return _storage; }
    void SetStorage(IItemStorage* storage) override { _storage = storage; }
    void InitializeReceiver(IItemStorage* /*storage*/) override {}
    bool CanReceiveItem(DataObjects::ItemType /*type*/) override { return true; }
    bool ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) override;

    static void Describe(auto& type) { ZoneBase::Describe(type); }

private:
    engine::Event<> _onItemReceive;  // part of the contract; disposal announces nothing
    IItemStorage* _storage = nullptr;
};

}  // namespace Corvanith::GameName
