#include "game/tutorial/DropZoneFTUE.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

void DropZoneFTUE::Construct(ItemDatabase* itemDatabase) { _itemDatabase = itemDatabase; }

void DropZoneFTUE::Show() {
    EventDrivenFTUE::Show();
    if (isActiveAndEnabled()) StartCoroutine(AddBoxes());
}

// A bare copy of an item template carries no catalogue record, so nothing would ever pay for
// it: the record is looked up by template, the way a belt gives one to what it makes.
const DataObjects::Item* DropZoneFTUE::BoxRecord() const {
    if (!_itemDatabase || !_tutorialBox) return nullptr;
    for (const DataObjects::Item& item : _itemDatabase->Items)
        if (item.staticTemplate.asset == _tutorialBox.asset) return &item;
    return nullptr;
}

// A copy the drop zone refuses (full) is left where it was made: the zone owns what it takes.
engine::Co DropZoneFTUE::AddBoxes() {
    co_await engine::WaitSeconds{BoxDelay};
    const DataObjects::Item* record = BoxRecord();
    for (int i = 0; i < _boxCount && _tutorialBox; ++i) {
        engine::GameObject* copy = engine::Instantiate(*_tutorialBox.asset);
        Transportable* box = copy ? copy->GetComponent<Transportable>() : nullptr;
        if (box && record) box->SetItem(*record);
        if (TransportableStorage* zone = _dropZone.Get(); zone && box) zone->Add(box);
    }
}

}  // namespace Corvanith::GameName
