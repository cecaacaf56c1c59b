#pragma once
// The static hub of gameplay moments: the player, zones and shop announce them; the tutorial,
// the shop panel and the camera react, without references to each other. Listeners are called
// in the order they were added; a change of listeners during a raise counts from the next one.

#include "engine/core/Event.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

struct GameplayEvents {
    static inline engine::Event<> UpgradeEvent;
    static inline engine::Event<> CloseShopEvent;
    static inline engine::Event<> ItemCollectedEvent;
    static inline engine::Event<> ItemDroppedEvent;
    static inline engine::Event<> ItemDeliveredEvent;
    static inline engine::Event<> ShopOpenEvent;
    // The point to look at.
    static inline engine::Event<engine::Transform*> CameraAction;
    static inline engine::Event<> PurchasedEvent;
    // One item turned into money at a sales point or a delivery zone, with the amount it brought.
    static inline engine::Event<int> ItemSoldEvent;
    // A pad or station refused what the player carries (the refusing object's transform).
    static inline engine::Event<engine::Transform*> RefusedEvent;
    // Money the player collected from a pile or from loose cash, with the amount.
    static inline engine::Event<int> CashCollectedEvent;
    // A stamper pressed an item (the stamper's transform).
    static inline engine::Event<engine::Transform*> ItemStampedEvent;

    static void SendUpgradeEvent() { UpgradeEvent.Raise(); }
    static void SendCloseShopEvent() { CloseShopEvent.Raise(); }
    static void SendItemCollectedEvent() { ItemCollectedEvent.Raise(); }
    static void SendItemDroppedEvent() { ItemDroppedEvent.Raise(); }
    static void SendDeliveredEvent() { ItemDeliveredEvent.Raise(); }
    static void SendShopOpenEvent() { ShopOpenEvent.Raise(); }
    static void InvokeCameraAction(engine::Transform* target) { CameraAction.Raise(target); }
    static void SendPurchasedEvent() { PurchasedEvent.Raise(); }
    static void SendItemSoldEvent(int value) { ItemSoldEvent.Raise(value); }
    static void SendRefusedEvent(engine::Transform* where) { RefusedEvent.Raise(where); }
    static void SendCashCollectedEvent(int amount) { CashCollectedEvent.Raise(amount); }
    static void SendItemStampedEvent(engine::Transform* stamper) { ItemStampedEvent.Raise(stamper); }
};

}  // namespace Corvanith::GameName
