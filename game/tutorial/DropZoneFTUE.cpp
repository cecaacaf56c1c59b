#include "game/tutorial/DropZoneFTUE.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

void DropZoneFTUE::Show() {
    EventDrivenFTUE::Show();
    if (isActiveAndEnabled()) StartCoroutine(AddBoxes());
}

// A copy the drop zone refuses (full) is left where it was made: the zone owns what it takes.
engine::Co DropZoneFTUE::AddBoxes() {
    co_await engine::WaitSeconds{BoxDelay};
    for (int i = 0; i < _boxCount && _tutorialBox; ++i) {
        engine::GameObject* copy = engine::Instantiate(*_tutorialBox.asset);
        TransportableStorage* zone = _dropZone.Get();
        if (copy && zone) zone->Add(copy->GetComponent<Transportable>());
    }
}

}  // namespace Corvanith::GameName
