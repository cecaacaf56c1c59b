/*
 * Redraws a fill label whenever its storage reports a changed count or an added incoming item.
 * Both events lead to the same redraw, which ignores the number passed and reads the storage
 * again. The connections are made on enable and dropped on disable.
 */
#include "game/ui/StorageDisplay.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/logistics/TransportableStorage.h"

namespace Corvanith::GameName {

void StorageDisplay::OnEnable() {
    // The label on this object, when the level names none.
    if (_text.IsUnset()) _text = engine::Handle<engine::TextLabel>(GetComponent<engine::TextLabel>());
    TransportableStorage* storage = _displayedStorage.Get();
    if (!storage) return;
    _countConnection = storage->OnCountChanged.Connect([this](int count) { OnCountChanged(count); });
    _incomingConnection = storage->OnIncomingAdded.Connect([this](int count) { OnCountChanged(count); });
}

void StorageDisplay::OnDisable() {
    _countConnection = {};
    _incomingConnection = {};
}

void StorageDisplay::OnCountChanged(int /*count*/) {
    const TransportableStorage* storage = _displayedStorage.Get();
    engine::TextLabel* label = _text.Get();
    if (!storage || !label) return;
    // With both flags set, a full storage skips this branch and ends with an empty label.
    if (storage->IsFull() && !_showCountInsteadOfMax)
        label->text = MaxText;
    else if (_onlyShowMax)
        label->text.clear();
    else
        label->text = std::to_string(storage->IncomingCount()) + " / " + std::to_string(storage->MaxCapacity());
}

}  // namespace Corvanith::GameName
