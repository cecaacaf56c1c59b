#pragma once
// A message broker: messages of any type published to the subscribers of that type.

#include <any>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/reactive/Subject.h"

namespace engine {

// What components that publish or receive messages ask the container for.
class IMessageBroker {
public:
    virtual ~IMessageBroker() = default;
    // Sends `message` to every subscriber of T.
    template <class T>
    void Publish(const T& message) {
        SubjectOf<T>().OnNext(message);
    }
    // Subscribes to messages of type T.
    template <class T>
    [[nodiscard]] EventConnection Receive(std::function<void(const T&)> observer) {
        return SubjectOf<T>().Subscribe(std::move(observer));
    }

protected:
    template <class T>
    Subject<T>& SubjectOf() {
        std::shared_ptr<void>& slot = subjects_[typeid(T)];
        if (!slot) slot = std::make_shared<Subject<T>>();
        return *static_cast<Subject<T>*>(slot.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> subjects_;
};

class MessageBroker : public IMessageBroker {
public:
    // The shared default broker of the process.
    static const std::shared_ptr<MessageBroker>& Default() {
        static const std::shared_ptr<MessageBroker> broker = std::make_shared<MessageBroker>();
        return broker;
    }
};

}  // namespace engine
