#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4x4 matrix stored column by column (m[column * 4 + row]), the layout the GPU takes as is.
// Points are columns: M * p. Used for affine world matrices (last row 0, 0, 0, 1).
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The matrix that changes nothing.
    static constexpr Matrix4x4 identity() { return {}; }
    // Translation * rotation * scale: scales first, then rotates, then moves (as a transform's local pose).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // The element at a row and a column.
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    // The first three entries of a column (an axis for columns 0-2, the translation for 3).
    constexpr Vector3 GetColumn3(int column) const { return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2]}; }
    // Sets the first three entries of a column, leaving the fourth.
    constexpr void SetColumn3(int column, const Vector3& v) {
        m[column * 4] = v.x;
        m[column * 4 + 1] = v.y;
        m[column * 4 + 2] = v.z;
    }
    // The sixteen floats, column by column.
    const float* data() const { return m; }

    // A point through the affine part (the last row is taken as 0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // A direction through the linear part (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    // Exact element-wise equality.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

// The product a * b (b applied first).
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
// The product of two affine matrices, skipping the last row (kept 0, 0, 0, 1).
Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
