#pragma once
// The per-frame call lists: started, enabled components that override Update, FixedUpdate or
// LateUpdate. Removal leaves a hole that is compacted at the end of the frame, so a pass in
// progress never skips or repeats an entry and the call order stays the order of joining.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentLists {
public:
    enum Kind { kUpdate = 0, kFixed = 1, kLate = 2 };

    // Puts a started, enabled component into the lists its type needs.
    void Join(Component& c);
    // Takes it out of every list (leaves holes).
    void Leave(Component& c);
    // Calls one hook on every entry present when the pass began.
    template <class Fn>
    void Run(Kind kind, Fn&& call) {
        std::vector<Component*>& list = lists_[kind];
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The components lie wherever their objects were made, and most hooks are short: the
            // wait for a component's first lines (its vtable pointer, its own fields) is most of
            // a pass, so they are fetched a few entries ahead (a hole is passed over).
            if (i + kPrefetchAhead < n) {
                if (const char* ahead = reinterpret_cast<const char*>(list[i + kPrefetchAhead])) {
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(ahead + 64);
                }
            }
            if (Component* c = list[i]) call(*c);
        }
    }
    // Closes the holes; call when no pass is running.
    void Compact();
    std::size_t Size(Kind kind) const { return lists_[kind].size() - holes_[kind]; }

private:
    static constexpr std::size_t kPrefetchAhead = 6;
    static constexpr std::uint8_t kMaskOf[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
    std::vector<Component*> lists_[3];
    std::size_t holes_[3] = {0, 0, 0};
};

}  // namespace engine
