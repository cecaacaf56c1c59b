#pragma once
// The loaded scenes as one dump sees them: every object and component, walked once, in the
// order a depth-first search from the roots meets them (inactive ones included). The dump's
// parts ask it for components by type instead of walking the hierarchy each time, and the
// answer to "is a component of this dynamic type a T" is worked out once per type and query,
// not once per component.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
class SceneManager;
}  // namespace engine

namespace app {

class DumpScenes {
public:
    // A stretch of the walk: the components of one scene, or of all of them.
    struct Range {
        std::size_t begin = 0, end = 0;
    };

    explicit DumpScenes(const engine::SceneManager& scenes);

    // The active scene's components (empty when there is none).
    Range Active() const { return active_; }
    // Every loaded scene's, scene by scene.
    Range Loaded() const { return {0, loadedEnd_}; }
    bool HasActiveScene() const { return hasActive_; }
    // How many objects the loaded scenes hold.
    std::size_t LoadedObjects() const { return loadedObjects_; }

    // Every T in the range, in walk order.
    template <class T>
    std::vector<T*> All(Range range) const {
        std::vector<T*> out;
        Visit<T>(range, [&](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }
    // The first T in the range, or nullptr.
    template <class T>
    T* First(Range range) const {
        T* found = nullptr;
        Visit<T>(range, [&](T* t) {
            found = t;
            return false;
        });
        return found;
    }

private:
    struct Entry {
        engine::Component* component;
        std::uint32_t type;  // its dynamic type's slot in types_
    };

    // Calls `take` with each T in the range until it returns false.
    template <class T, class Take>
    void Visit(Range range, Take&& take) const {
        // -1 not known yet, 0 not a T, 1 a T.
        verdict_.assign(typeCount_, -1);
        for (std::size_t i = range.begin; i < range.end; ++i) {
            const Entry& e = entries_[i];
            signed char& v = verdict_[e.type];
            if (v == 0) continue;
            T* t = engine::CachedCast<T>(e.component);
            v = t ? 1 : 0;
            if (t && !take(t)) return;
        }
    }
    void Walk(const engine::Scene& scene);
    void Add(const engine::GameObject& object);
    std::uint32_t TypeOf(const engine::Component& c);
    static std::size_t SlotOf(const std::type_info* type, std::size_t mask);
    void Grow();

    std::vector<Entry> entries_;
    // Open addressing by the type_info's address: slots of (type, its number), never full.
    struct TypeSlot {
        const std::type_info* type = nullptr;
        std::uint32_t number = 0;
    };
    std::vector<TypeSlot> typeSlots_;
    std::uint32_t typeCount_ = 0;
    // The queries' scratch, one allocation for the whole dump.
    mutable std::vector<signed char> verdict_;
    Range active_;
    std::size_t loadedEnd_ = 0;
    std::size_t objects_ = 0;  // objects walked so far
    std::size_t loadedObjects_ = 0;
    bool hasActive_ = false;
};

}  // namespace app
