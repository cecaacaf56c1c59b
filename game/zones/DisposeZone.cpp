/*
 * Answers true for every offer, through the callback first when one is given.
 */
#include "game/zones/DisposeZone.h"

namespace Corvanith::GameName {

bool DisposeZone::ReceiveItem(DataObjects::ItemType /*type*/, std::function<void(bool)> callback) {
    if (callback) callback(true);
    return true;
}

}  // namespace Corvanith::GameName
