#pragma once
// A registry of level components by string id whose states outlive the run under one save key.
// It hands each newcomer its saved state (Default when none is saved), saves the state of a
// newcomer that had none, and saves every later change of a component that did not start in
// its final state. The whole map is written each time, so saved ids the level no longer has
// survive. The first registration of an id wins; later ones are reported and ignored.
//
// The level's unlockables and tutorial steps are the two kinds. An Entry describes one kind:
//   using Component, State;                      the component and its state enumeration
//   static constexpr const char* SaveKey;        where the map is saved
//   static constexpr State Final;                a component in it is no longer watched
//   static std::string IdOf(const Component&);   static State StateOf(const Component&);
//   static void ReportDuplicate(const Component&);
//   static std::string MissingMessage(const std::string& id);
// The component provides Initialize(State) and OnStateChanged (an event carrying the state).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "framework/save/ISaveSystem.h"
#include "game/economy/SaveNow.h"

namespace Corvanith::GameName {

template <class Entry>
class SavedStateRegistry {
public:
    using Component = typename Entry::Component;
    using State = typename Entry::State;
    using Registered = std::map<std::string, engine::Handle<Component>>;
    using SavedStates = std::map<std::string, State>;

    SavedStateRegistry() = default;
    // The watchers point back at the registry, so it stays where it was made.
    SavedStateRegistry(const SavedStateRegistry&) = delete;
    SavedStateRegistry& operator=(const SavedStateRegistry&) = delete;

    // Reads the saved states from `store`, which later changes are written to. A missing or
    // damaged map reads as empty, so every component starts from its default.
    void Load(Lite::Utils::ISaveSystem& store) {
        _store = &store;
        _saved = store.GetValue(Entry::SaveKey, SavedStates{});
    }

    void Add(Component& component);
    bool Exists(const std::string& id) const { return _registered.count(id) != 0; }
    // The registered component; nullptr, with a warning naming `context`, when there is none.
    Component* Get(const std::string& id, std::string_view context) const;
    // Registered, alive and in the final state; unknown ids answer false without a warning.
    bool IsFinal(const std::string& id) const;

    const SavedStates& Saved() const { return _saved; }
    // The registered components by id.
    typename Registered::const_iterator begin() const { return _registered.begin(); }
    typename Registered::const_iterator end() const { return _registered.end(); }

private:
    void Record(const std::string& id, State state);
    void Watch(const std::string& id, Component& component);

    Lite::Utils::ISaveSystem* _store = nullptr;
    Registered _registered;
    SavedStates _saved;
    std::vector<engine::EventConnection> _watchers;
};

template <class Entry>
void SavedStateRegistry<Entry>::Add(Component& component) {
    const std::string id = Entry::IdOf(component);
    if (Exists(id)) {
        Entry::ReportDuplicate(component);
        return;
    }
    _registered.emplace(id, engine::Handle<Component>(&component));
    const auto saved = _saved.find(id);
    const bool wasSaved = saved != _saved.end();
    component.Initialize(wasSaved ? saved->second : State::Default);
    // What is saved is always the state the component shows after initialising.
    if (!wasSaved) Record(id, Entry::StateOf(component));
    if (Entry::StateOf(component) != Entry::Final) Watch(id, component);
}

template <class Entry>
typename Entry::Component* SavedStateRegistry<Entry>::Get(const std::string& id, std::string_view context) const {
    auto it = _registered.find(id);
    if (it == _registered.end()) {
        engine::Log::Warning(Entry::MissingMessage(id), context);
        return nullptr;
    }
    return it->second.Get();
}

template <class Entry>
bool SavedStateRegistry<Entry>::IsFinal(const std::string& id) const {
    auto it = _registered.find(id);
    return it != _registered.end() && it->second && Entry::StateOf(*it->second) == Entry::Final;
}

template <class Entry>
void SavedStateRegistry<Entry>::Record(const std::string& id, State state) {
    _saved[id] = state;
    SaveNow(*_store, Entry::SaveKey, _saved);
}

template <class Entry>
void SavedStateRegistry<Entry>::Watch(const std::string& id, Component& component) {
    const engine::Handle<Component> watched(&component);
    _watchers.push_back(component.OnStateChanged.Connect([this, id, watched](State) {
        if (watched) Record(id, Entry::StateOf(*watched));
    }));
}

}  // namespace Corvanith::GameName
