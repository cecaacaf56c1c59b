#pragma once
// A belt's cached link to a neighbouring station (its receiver or extractor), which may be a
// scene component or a plain object. A component that is destroyed drops out of the link
// instead of leaving a dangling pointer.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

template <class I>
class ConveyorStationLink {
public:
    // The station, or nullptr when none is linked or its component is gone.
    I* Get() {
        if (_tracked && !_owner) Set(nullptr);
        return _station;
    }
    void Set(I* station) {
        _station = station;
        auto* component = dynamic_cast<engine::Component*>(station);
        _owner = component;
        _tracked = component != nullptr;
    }
    // The first component of `object` that implements I, or nullptr.
    static I* FindOn(const engine::GameObject& object) {
        for (const auto& c : object.Components())
            if (auto* station = dynamic_cast<I*>(c.get())) return station;
        return nullptr;
    }

private:
    I* _station = nullptr;
    engine::Handle<engine::Component> _owner;
    bool _tracked = false;
};

}  // namespace Corvanith::GameName
