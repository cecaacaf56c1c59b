/*
 * Builds transforms from a pose, chains them by multiplication and applies them to points, which
 * pick up the translation, or to directions, which do not.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

// The rotation part is the expanded q v q* of a unit quaternion (what `rotation * v` computes).
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    Matrix4x4 r;
    // Each column is a rotated axis times its own scale, so scale acts before rotation: a 90
    // degree turn about z (z = w = 0.7071) with scale.x = 2 gives (0, 2, 0). The rotation must be
    // unit length, or the axes come out distorted.
    r.SetColumn3(0, Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * scale.x);
    r.SetColumn3(1, Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * scale.y);
    r.SetColumn3(2, Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * scale.z);
    r.SetColumn3(3, position);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out.m[c * 4 + r] = a.m[r] * b.m[c * 4] + a.m[4 + r] * b.m[c * 4 + 1] + a.m[8 + r] * b.m[c * 4 + 2] +
                               a.m[12 + r] * b.m[c * 4 + 3];
    return out;
}

Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        const Vector3 v = a.MultiplyVector(b.GetColumn3(c));
        // Only column 3 has an implied fourth entry of 1, so only it gains a's translation; out's
        // last row keeps its identity default.
        out.SetColumn3(c, c == 3 ? v + a.GetColumn3(3) : v);
    }
    return out;
}

}  // namespace engine
