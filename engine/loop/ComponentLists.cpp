/*
 * Keeps three arrays of component pointers, while each component stores its own index per list in
 * slots_, so leaving needs no search. Leave nulls the entry; Compact later closes the gaps and
 * renumbers the rest.
 */
#include "engine/loop/ComponentLists.h"

namespace engine {

void ComponentLists::Join(Component& c) {
    for (int k = 0; k < 3; ++k) {
        // An index of 0 or more means already listed, so joining twice adds nothing.
        if (!(c.callbacks_ & kMaskOf[k]) || c.slots_[k] >= 0) continue;
        c.slots_[k] = static_cast<std::int32_t>(lists_[k].size());
        lists_[k].push_back(&c);
    }
}

void ComponentLists::Leave(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.slots_[k] < 0) continue;
        lists_[k][static_cast<std::size_t>(c.slots_[k])] = nullptr;
        c.slots_[k] = -1;
        ++holes_[k];
    }
}

void ComponentLists::Compact() {
    for (int k = 0; k < 3; ++k) {
        if (holes_[k] == 0) continue;
        std::vector<Component*>& list = lists_[k];
        std::size_t out = 0;
        // out never passes the read position, so no unread entry is overwritten.
        for (Component* c : list) {
            if (!c) continue;
            c->slots_[k] = static_cast<std::int32_t>(out);
            list[out++] = c;
        }
        list.resize(out);
        holes_[k] = 0;
    }
}

}  // namespace engine
