/*
 * Turns the pile's two events into popups while the component is enabled. Landings may share a
 * popup, which _landing remembers; a collection gets a new one. Both paths create theirs through
 * Spawn.
 */
#include "game/ui/MoneyPopupSpawner.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/logistics/MoneyPile.h"

namespace Corvanith::GameName {

void MoneyPopupSpawner::OnEnable() {
    MoneyPile* pile = GetComponent<MoneyPile>();
    if (!pile) return;
    _addedConnection = pile->OnMoneyAdded.Connect([this](int amount) { OnMoneyLanded(amount); });
    _collectedConnection =
        pile->OnCollected.Connect([this](int amount, engine::Transform* collector) { OnCollected(amount, collector); });
}

// OnEnable connects anew each time, so the connections must end here or a disabled spawner would
// go on making popups.
void MoneyPopupSpawner::OnDisable() {
    _addedConnection.Disconnect();
    _collectedConnection.Disconnect();
}

void MoneyPopupSpawner::OnMoneyLanded(int amount) {
    if (amount <= 0) return;  // a pile only shows gains
    // Age counts from Show and Add does not reset it. With a window of 0.6, landings at 0, 0.4 and
    // 0.7 seconds make two popups: the second joins the first, the third starts its own.
    if (MoneyPopup* popup = _landing.Get(); popup && popup->Age() < _mergeWindow) {
        popup->Add(amount);
        return;
    }
    _landing = engine::Handle<MoneyPopup>(Spawn(transform().TransformPoint(_pileOffset), amount));
}

void MoneyPopupSpawner::OnCollected(int amount, engine::Transform* collector) {
    const engine::Vector3 at =
        collector ? collector->position() + _collectorOffset : transform().TransformPoint(_pileOffset);
    // The result is not stored in _landing, so later landings cannot join a collection's popup.
    Spawn(at, amount);
}

MoneyPopup* MoneyPopupSpawner::Spawn(const engine::Vector3& at, int amount) {
    if (!_popupTemplate) return nullptr;
    engine::GameObject* object = engine::Instantiate(*_popupTemplate.asset, at, engine::Quaternion::identity());
    MoneyPopup* popup = object ? object->GetComponent<MoneyPopup>() : nullptr;
    if (popup)
        popup->Show(amount);
    else if (object)
        engine::Destroy(object);  // a template without the popup would stay on screen for good
    return popup;
}

}  // namespace Corvanith::GameName
