#pragma once
// Sits on a money pile and shows where its money comes and goes: a "+N" popup over the pile for
// what lands on it (amounts landing while the last popup is young join that popup) and one over
// the collector for what a collection credits. Popups are scene objects of their own, never
// children of the pile, whose children are its bills.

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/ui/MoneyPopup.h"

namespace Corvanith::GameName {

class MoneyPopupSpawner : public engine::Component {
public:
    // The popup of the latest landing while it shows; null otherwise.
    MoneyPopup* LandingPopup() const { return _landing.Get(); }

    void OnMoneyLanded(int amount);
    void OnCollected(int amount, engine::Transform* collector);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& type) {
        type.Field("_popupTemplate", &MoneyPopupSpawner::_popupTemplate);
        type.Field("_pileOffset", &MoneyPopupSpawner::_pileOffset);
        type.Field("_collectorOffset", &MoneyPopupSpawner::_collectorOffset);
        type.Field("_mergeWindow", &MoneyPopupSpawner::_mergeWindow);
    }

private:
    MoneyPopup* Spawn(const engine::Vector3& at, int amount);

    engine::TemplateRef _popupTemplate;
    // Where a landing's popup starts, in the pile's frame (over the middle of the heap).
    engine::Vector3 _pileOffset{0.7f, 1.2f, 0.7f};
    // Where a collection's popup starts, above the collector's origin.
    engine::Vector3 _collectorOffset{0.0f, 2.4f, 0.0f};
    // Seconds after its start during which a popup takes on further landings.
    float _mergeWindow = 0.6f;
    engine::Handle<MoneyPopup> _landing;
    engine::EventConnection _addedConnection;
    engine::EventConnection _collectedConnection;
};

}  // namespace Corvanith::GameName
