#pragma once
// Base of everything that lives in a scene and can be referred to by a weak handle.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An object's identity: a slot index and the slot's generation when it was taken.
// Zero (index 0) is "none"; a destroyed object's id never resolves again.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNone() const { return index == 0; }
    // Packs the id into one number (used as an owner key by the schedulers).
    std::uint64_t Packed() const { return (std::uint64_t{generation} << 32) | index; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
}  // namespace detail

// Table of live objects: slot index -> (object, generation). One per process, one thread.
class ObjectRegistry {
public:
    // Takes a fresh slot for an object.
    static ObjectId Register(Object* object);
    // Frees the slot; every id that named it reads as missing from now on.
    static void Unregister(ObjectId id);
    // The live object behind an id, or nullptr when it is gone or the id is none.
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const detail::ObjectSlot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // Number of live objects (for leak checks in tests).
    static std::size_t LiveCount() { return live_; }

private:
    static inline std::vector<detail::ObjectSlot> slots_{detail::ObjectSlot{}};
    static inline std::vector<std::uint32_t> free_;
    static inline std::size_t live_ = 0;
};

// Something with a name and an id; scene objects, components and assets derive from it.
class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // This object's weak identity.
    ObjectId Id() const { return id_; }
    // The display name (scene objects have their own; components report their object's).
    virtual const std::string& Name() const { return name_; }
    // Renames the object.
    void SetName(std::string name) { name_ = std::move(name); }

protected:
    std::string name_;

private:
    ObjectId id_;
};

}  // namespace engine
