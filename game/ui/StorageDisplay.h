#pragma once
// The fill label over a stack storage: "12 / 20" (items held and on their way in, over the
// capacity), or "MAX" once it is full. It can show only "MAX" (empty otherwise), or the count
// even when full.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace Corvanith::GameName {

class TransportableStorage;

class StorageDisplay : public engine::Component {
public:
    static constexpr const char* MaxText = "MAX";
    static constexpr const char* CountText = "{0} / {1}";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { OnCountChanged(0); }
    // Redraws from the storage; the count passed in is not used.
    void OnCountChanged(int count);

    static void Describe(auto& type) {
        type.Field("_onlyShowMax", &StorageDisplay::_onlyShowMax);
        type.Field("_showCountInsteadOfMax", &StorageDisplay::_showCountInsteadOfMax);
        type.Field("_displayedStorage", &StorageDisplay::_displayedStorage);
        type.Field("_text", &StorageDisplay::_text);
    }

private:
    bool _onlyShowMax = false;
    bool _showCountInsteadOfMax = false;
    engine::Handle<TransportableStorage> _displayedStorage;
    engine::Handle<engine::TextLabel> _text;
    engine::EventConnection _countConnection;
    engine::EventConnection _incomingConnection;
};

}  // namespace Corvanith::GameName
