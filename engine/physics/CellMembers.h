#pragma once
// The ids of the boxes in one grid cell. Cells hold few boxes, so the first few ids live in the
// cell's own record and a visit to a cell reads one cache line; more spill into a vector.
// Order is not kept: removing an id moves the last one into its place.

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class CellMembers {
public:
    std::uint32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    void push_back(std::uint32_t id) {
        if (count_ < kInline) {
            inline_[count_] = id;
        } else {
            spill_.push_back(id);
        }
        ++count_;
    }

    // Takes `id` out; false when it is not there.
    bool Remove(std::uint32_t id) {
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (At(i) != id) continue;
            At(i) = At(count_ - 1);
            if (count_ > kInline) spill_.pop_back();
            --count_;
            return true;
        }
        return false;
    }

    // Every `from` becomes `to`.
    void Replace(std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t i = 0; i < count_; ++i)
            if (At(i) == from) At(i) = to;
    }

    void clear() {
        count_ = 0;
        spill_.clear();
    }

    template <class F>
    void ForEach(F&& f) const {
        const std::uint32_t here = count_ < kInline ? count_ : kInline;
        for (std::uint32_t i = 0; i < here; ++i) f(inline_[i]);
        for (std::uint32_t id : spill_) f(id);
    }

private:
    static constexpr std::uint32_t kInline = 6;

    std::uint32_t& At(std::uint32_t i) { return i < kInline ? inline_[i] : spill_[i - kInline]; }

    std::uint32_t count_ = 0;
    std::array<std::uint32_t, kInline> inline_{};
    std::vector<std::uint32_t> spill_;
};

}  // namespace engine
