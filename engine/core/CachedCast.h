#pragma once
// dynamic_cast with its answers remembered by the object's dynamic type. For one complete type
// a cast to T either always fails or always lands at the same offset from the pointer cast, so
// the answer of the first cast is the answer of every later one. Component lookups ask the same
// few questions of the same few types every frame, and a failing cast across classes with
// several bases walks the whole hierarchy each time; a remembered answer is a table probe.
//
// `From` must be polymorphic. Each thread keeps its own table per target type, grown on the
// first sight of a type and never shrunk (there are as many entries as types met).

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

// Answers of casts to one target type, by the source object's type: open addressing with
// linear probing over a power-of-two table.
class CastAnswers {
public:
    static constexpr std::ptrdiff_t kFails = PTRDIFF_MIN;

    // The remembered offset for `type` (kFails when the cast fails); false when not known yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (slots_.empty()) return false;
        for (std::size_t i = SlotOf(type);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.type == type) {
                offset = s.offset;
                return true;
            }
            if (!s.type) return false;
        }
    }
    void Remember(const std::type_info* type, std::ptrdiff_t offset) {
        if (2 * (used_ + 1) > slots_.size()) Grow();
        Insert(type, offset);
        ++used_;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::size_t SlotOf(const std::type_info* type) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (slots_.size() - 1);
    }
    void Insert(const std::type_info* type, std::ptrdiff_t offset) {
        std::size_t i = SlotOf(type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {type, offset};
    }
    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.type) Insert(s.type, s.offset);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace detail

// dynamic_cast<T*>(p), remembered per dynamic type of *p (nullptr for nullptr).
template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast needs a polymorphic source type");
    if (!p) return nullptr;
    static thread_local detail::CastAnswers answers;
    const std::type_info* type = &typeid(*p);
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    Byte* from = reinterpret_cast<Byte*>(p);
    std::ptrdiff_t offset = 0;
    if (!answers.Find(type, offset)) {
        T* cast = dynamic_cast<T*>(p);
        offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from)
                      : detail::CastAnswers::kFails;
        answers.Remember(type, offset);
        return cast;
    }
    return offset == detail::CastAnswers::kFails ? nullptr : reinterpret_cast<T*>(from + offset);
}

}  // namespace engine
