#pragma once
// A zone that puts items into a counted storage of one type: the one on `overrideStorage` when
// set, else the one on the zone's own object.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/ZoneBase.h"

namespace Corvanith::GameName {

class DropZone : public ZoneBase, public IItemReceiver {
public:
    engine::Event<>& OnItemReceive() override { return _onItemReceive; }
    IItemStorage* Storage() const override { return _storage; }
    void SetStorage(IItemStorage* storage) override { _storage = storage; }
    void InitializeReceiver(IItemStorage* storage) override { _storage = storage; }
    // The storage's own type, and room for one more.
    bool CanReceiveItem(DataObjects::ItemType type) override;
    bool ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) override;

    void OnCreate() override;

    static void Describe(auto& type) {
        ZoneBase::Describe(type);
        type.Field("overrideStorage", &DropZone::overrideStorage);
    }

private:
    engine::Event<> _onItemReceive;
    engine::Handle<engine::GameObject> overrideStorage;
    IItemStorage* _storage = nullptr;
};

}  // namespace Corvanith::GameName
