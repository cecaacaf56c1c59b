/*
 * Gives objects slots in a table, reusing freed ones first. Releasing a slot raises its
 * generation, so slot 3 freed at generation 1 is next handed out as {3, 2}.
 */
#include "engine/core/Object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(detail::ObjectSlot{});
    }
    detail::ObjectSlot& slot = slots_[index];
    slot.object = object;
    ++live_;
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    detail::ObjectSlot& slot = slots_[id.index];
    // A second call with the same id stops here, so the slot is not put on free_ twice.
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;  // old ids stop resolving
    free_.push_back(id.index);
    --live_;
}

}  // namespace engine
