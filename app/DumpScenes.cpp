/*
 * Flattens the scenes into one array of components, each tagged with a small number for its
 * dynamic type, which the dump's queries then scan. The constructor does all the walking: Walk and
 * Add append the entries depth first, and TypeOf hands out the numbers through a hash table.
 * Scenes become index ranges in that array. The entries hold plain pointers, so the object must
 * not be used once components have been destroyed.
 */
#include "app/DumpScenes.h"

#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace app {

DumpScenes::DumpScenes(const engine::SceneManager& scenes) {
    entries_.reserve(4096);  // the shipped level has about a thousand components
    const engine::Scene* active = scenes.GetActiveScene();
    bool activeWalked = false;
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s) {
        const engine::Scene& scene = scenes.GetSceneAt(s);
        const std::size_t begin = entries_.size();
        Walk(scene);
        if (&scene == active) {
            // Kept as indices, which stay valid when later scenes make the array reallocate.
            active_ = {begin, entries_.size()};
            activeWalked = true;
        }
    }
    // Taken before the extra walk below, so an active scene outside the loaded ones adds nothing
    // to Loaded() or LoadedObjects().
    loadedEnd_ = entries_.size();
    loadedObjects_ = objects_;
    hasActive_ = active != nullptr;
    // An active scene that is not among the loaded ones still answers for itself.
    if (active && !activeWalked) {
        const std::size_t begin = entries_.size();
        Walk(*active);
        active_ = {begin, entries_.size()};
    }
}

// The mask must be a power of two minus one, or some slots could not be reached.
std::size_t DumpScenes::SlotOf(const std::type_info* type, std::size_t mask) {
    const std::uint64_t spread = (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(spread >> 32) & mask;
}

void DumpScenes::Grow() {
    std::vector<TypeSlot> old = std::move(typeSlots_);
    // Starting at 256 and doubling keeps the size a power of two, as the mask requires.
    typeSlots_.assign(old.empty() ? 256 : old.size() * 2, TypeSlot{});
    const std::size_t mask = typeSlots_.size() - 1;
    for (const TypeSlot& slot : old) {
        if (!slot.type) continue;
        std::size_t i = SlotOf(slot.type, mask);
        while (typeSlots_[i].type) i = (i + 1) & mask;
        // The number moves along with its type, since entries already written refer to it.
        typeSlots_[i] = slot;
    }
}

void DumpScenes::Walk(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) Add(*root);
}

void DumpScenes::Add(const engine::GameObject& object) {
    ++objects_;
    for (const auto& c : object.Components()) entries_.push_back({c.get(), TypeOf(*c)});
    const engine::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) Add(t.GetChild(i).gameObject());
}

std::uint32_t DumpScenes::TypeOf(const engine::Component& c) {
    // By address: comparing type_infos may compare their names. Should one type have two
    // type_infos, it only gets two numbers, each with the same verdicts.
    const std::type_info* type = &typeid(c);
    // Keeps the table at most half full, so the probe below always meets its type or a free slot.
    // With 256 slots, 128 types fit; the next call sees 2 * 129 = 258 and doubles the table first.
    if (2 * (typeCount_ + 1) > typeSlots_.size()) Grow();
    const std::size_t mask = typeSlots_.size() - 1;
    for (std::size_t i = SlotOf(type, mask);; i = (i + 1) & mask) {
        TypeSlot& slot = typeSlots_[i];
        if (slot.type == type) return slot.number;
        if (!slot.type) {
            slot = {type, typeCount_};
            // Numbers run from 0 without gaps, so a query can use them as indices into verdict_.
            return typeCount_++;
        }
    }
}

}  // namespace app
