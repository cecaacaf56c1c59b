#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Handle of one listener within one event; never 0 for a listener that was added.
using ListenerId = std::uint64_t;

namespace detail {

// Type-erased view of an event's listener store, so a connection can remove its listener
// without knowing the event's argument types.
class EventStoreBase {
public:
    virtual ~EventStoreBase() = default;
    // Removes the listener with this id; false if absent.
    virtual bool Remove(ListenerId id) = 0;
    // Whether a listener with this id is present.
    virtual bool Has(ListenerId id) const = 0;
};

}  // namespace detail

// Move-only handle that removes its listener when destroyed; safe to outlive its event.
class EventConnection {
public:
    // An empty connection that owns no listener.
    EventConnection() = default;
    // Binds to a listener already added to the store behind the pointer.
    EventConnection(std::weak_ptr<detail::EventStoreBase> store, ListenerId id) : store_(std::move(store)), id_(id) {}
    // Takes over the other connection's listener, leaving the other empty.
    EventConnection(EventConnection&& other) noexcept
        : store_(std::move(other.store_)), id_(std::exchange(other.id_, 0)) {}
    // Drops the current listener, then takes over the other connection's listener.
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            store_ = std::move(other.store_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    // Removes the listener if the event still exists.
    ~EventConnection() { Disconnect(); }

    // Removes the listener now; does nothing if already disconnected or the event is gone.
    void Disconnect() {
        if (auto store = store_.lock()) {
            store->Remove(id_);
        }
        store_.reset();
        id_ = 0;
    }
    // Whether the event still exists and still holds this connection's listener.
    bool Connected() const {
        auto store = store_.lock();
        return store && store->Has(id_);
    }
    // The listener's id within its event, or 0 once disconnected.
    ListenerId Id() const { return id_; }

private:
    std::weak_ptr<detail::EventStoreBase> store_;
    ListenerId id_ = 0;
};

// Multicast notification: listeners run in the order they were added. Changes made while a
// raise is running take effect from the next raise; raising copies no listeners.
template <class... Args>
class Event {
public:
    // Signature every listener must have.
    using Listener = std::function<void(Args...)>;

    // Starts with no listeners and allocates nothing until the first Add.
    Event() = default;
    // Moving carries the listeners along; existing connections follow them.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a listener and returns its id; an empty function is not added and yields 0.
    ListenerId Add(Listener listener) {
        if (!listener) {
            return 0;
        }
        return EnsureStore().Add(std::move(listener));
    }
    // Removes a listener by id; returns false if it is not (or no longer) present.
    bool Remove(ListenerId id) { return store_ && store_->Remove(id); }
    // Adds a listener owned by the returned connection, which removes it on destruction.
    [[nodiscard]] EventConnection Connect(Listener listener) {
        const ListenerId id = Add(std::move(listener));
        if (id == 0) {
            return {};
        }
        return EventConnection(std::weak_ptr<detail::EventStoreBase>(store_), id);
    }
    // Calls every listener present when the raise starts; a throwing listener's exception
    // propagates to the caller and the listeners after it are skipped for this raise.
    void Raise(Args... args) const {
        if (!store_) {
            return;
        }
        // Holding the snapshot keeps the listeners alive even if one of them destroys this event.
        const std::shared_ptr<const List> snapshot = store_->listeners;
        for (const Entry& entry : *snapshot) {
            entry.listener(args...);
        }
    }
    // Whether anyone listens, so callers can skip building costly arguments.
    bool HasListeners() const { return ListenerCount() != 0; }
    // Number of listeners currently added.
    std::size_t ListenerCount() const { return store_ ? store_->listeners->size() : 0; }
    // Removes every listener; connections to them become disconnected.
    void Clear() {
        if (store_) {
            store_->listeners = Store::Empty();
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    using List = std::vector<Entry>;

    // The list is immutable once published; edits publish a new one (copy-on-write), which
    // gives a running raise a stable view without copying on every raise.
    struct Store final : detail::EventStoreBase {
        std::shared_ptr<const List> listeners = Empty();
        ListenerId nextId = 1;

        static std::shared_ptr<const List> Empty() {
            static const std::shared_ptr<const List> empty = std::make_shared<const List>();
            return empty;
        }
        ListenerId Add(Listener listener) {
            auto next = std::make_shared<List>();
            next->reserve(listeners->size() + 1);
            *next = *listeners;
            const ListenerId id = nextId++;
            next->push_back(Entry{id, std::move(listener)});
            listeners = std::move(next);
            return id;
        }
        bool Remove(ListenerId id) override {
            auto it = Find(id);
            if (it == listeners->end()) {
                return false;
            }
            auto next = std::make_shared<List>();
            next->reserve(listeners->size() - 1);
            next->insert(next->end(), listeners->begin(), it);
            next->insert(next->end(), std::next(it), listeners->end());
            listeners = std::move(next);
            return true;
        }
        bool Has(ListenerId id) const override { return Find(id) != listeners->end(); }
        typename List::const_iterator Find(ListenerId id) const {
            return std::find_if(listeners->begin(), listeners->end(),
                                [id](const Entry& entry) { return entry.id == id; });
        }
    };

    Store& EnsureStore() {
        if (!store_) {
            store_ = std::make_shared<Store>();
        }
        return *store_;
    }

    // Shared so connections can observe it through weak_ptr; created on first Add so events
    // nobody listens to cost nothing.
    std::shared_ptr<Store> store_;
};

}  // namespace engine
