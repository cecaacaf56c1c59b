#pragma once
// A reactive subject: values pushed with OnNext reach every subscriber, in subscription order.

#include "engine/core/Event.h"

namespace engine {

template <class T>
class Subject {
public:
    // Pushes a value to every subscriber.
    void OnNext(const T& value) { next_.Raise(value); }
    // Subscribes; the connection unsubscribes when it goes.
    [[nodiscard]] EventConnection Subscribe(std::function<void(const T&)> observer) {
        return next_.Connect(std::move(observer));
    }
    // True while anyone is subscribed.
    bool HasObservers() const { return next_.HasListeners(); }

private:
    Event<const T&> next_;
};

}  // namespace engine
