#pragma once
// The tutorial step done when an item is delivered. When shown it puts a few tutorial boxes
// into its drop zone, a second later, so the player has something to carry to the delivery.
// A box made from a catalogue item's template is that item (sold at its value).

#include "engine/assets/Template.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "game/data/ItemDatabase.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/TransportableStorage.h"
#include "game/tutorial/EventDrivenFTUE.h"

namespace Corvanith::GameName {

class DropZoneFTUE : public EventDrivenFTUE {
public:
    // Pause between showing the step and the boxes appearing, seconds.
    static constexpr float BoxDelay = 1.0f;

    void Show() override;

    static void Describe(auto& type) {
        FTUEBaseItem::Describe(type);
        type.Construct(&DropZoneFTUE::Construct);
        type.Field("_dropZone", &DropZoneFTUE::_dropZone);
        type.Field("_tutorialBox", &DropZoneFTUE::_tutorialBox);
        type.Field("_boxCount", &DropZoneFTUE::_boxCount);
    }

protected:
    engine::Event<>& Trigger() const override { return GameplayEvents::ItemDeliveredEvent; }

private:
    void Construct(ItemDatabase* itemDatabase);
    engine::Co AddBoxes();
    // The catalogue record whose template the tutorial box is; nullptr when none.
    const DataObjects::Item* BoxRecord() const;

    ItemDatabase* _itemDatabase = nullptr;

    engine::Handle<TransportableStorage> _dropZone;
    engine::TemplateRef _tutorialBox;
    int _boxCount = 0;
};

}  // namespace Corvanith::GameName
