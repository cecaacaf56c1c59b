#pragma once
// Test support: a component whose methods clips call by name. Every call is written into one
// shared trace ("Gripper:PickUp") so tests can check counts and order across objects.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace animtest {

// The calls made since the trace was last cleared, "Object:Method", in call order.
inline std::vector<std::string>& CallTrace() {
    static std::vector<std::string> trace;
    return trace;
}

// How many times `line` is in the trace.
inline long CallCount(std::string_view line) { return std::count(CallTrace().begin(), CallTrace().end(), line); }

class EventCounter : public engine::Component {
public:
    // Runs after a call is written, so a test can act at that moment (the component may die).
    std::function<void(EventCounter&, std::string_view method)> onCall;

    void PickUp() { Note("PickUp"); }
    void PutDown() { Note("PutDown"); }
    void Tick() { Note("Tick"); }

    static void Describe(auto& type) {
        type.Method("PickUp", &EventCounter::PickUp)
            .Method("PutDown", &EventCounter::PutDown)
            .Method("Tick", &EventCounter::Tick);
    }

private:
    void Note(std::string_view method) {
        CallTrace().push_back(gameObject().Name() + ":" + std::string(method));
        if (onCall) {
            const auto action = onCall;  // the action may destroy this component
            action(*this, method);
        }
    }
};

}  // namespace animtest
