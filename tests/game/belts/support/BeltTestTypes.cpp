/*
 * While `accept` is on, a delivery is recorded and its catalogue value paid out, and the receive
 * event goes out before the callback hears the result.
 */
#include "game/belts/support/BeltTestTypes.h"

#include "game/data/ItemDatabase.h"
#include "game/economy/GameManager.h"

namespace belttest {

bool BeltReceiverStub::ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) {
    // Read once, so an event handler that flips `accept` can't change this delivery's answer.
    const bool ok = accept;
    if (ok) {
        received.push_back(type);
        const int value = items_ ? items_->GetItem(type).Value : 0;
        paid += value;
        if (gameManager_) gameManager_->AddMoney(value);
        onReceive_.Raise();
    }
    if (callback) callback(ok);
    return ok;
}

}  // namespace belttest
