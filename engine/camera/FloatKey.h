#pragma once
// A fixed list of floats compared bit for bit: the inputs of a pure calculation, to tell
// whether it would give what it gave last time. Bitwise, so -0 and +0 differ and a NaN equals
// itself: equal keys mean the very same arithmetic.

#include <array>
#include <cstddef>
#include <cstring>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

template <std::size_t N>
class FloatKey {
public:
    FloatKey& Add(float v) {
        values_[used_++] = v;
        return *this;
    }
    FloatKey& Add(const Vector3& v) { return Add(v.x).Add(v.y).Add(v.z); }
    FloatKey& Add(const Quaternion& q) { return Add(q.x).Add(q.y).Add(q.z).Add(q.w); }

    bool operator==(const FloatKey& other) const {
        return used_ == other.used_ && std::memcmp(values_.data(), other.values_.data(), used_ * sizeof(float)) == 0;
    }

private:
    std::array<float, N> values_{};
    std::size_t used_ = 0;
};

}  // namespace engine
