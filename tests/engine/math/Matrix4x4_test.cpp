// The column-major matrix: layout, TRS against the quaternion and scale it is made of, and the
// two products agreeing with applying their factors one after the other.
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(MathMatrix4x4, StoresColumnsOneAfterTheOther) {
    // Indices are (row, column) and element (r, c) sits at r + 4 * c, so m(0, 3) and data()[12]
    // are the same element. With no rotation, column 2 is the z axis times its scale, (0, 0, 4).
    const Matrix4x4 m = Matrix4x4::TRS({7, 8, 9}, Quaternion::identity(), {2, 3, 4});
    EXPECT_EQ(m.data()[12], 7.0f) << "the translation is the fourth column";
    EXPECT_EQ(m(0, 3), 7.0f);
    EXPECT_EQ(m(1, 3), 8.0f);
    EXPECT_EQ(m(2, 3), 9.0f);
    EXPECT_EQ(m(1, 1), 3.0f);
    EXPECT_EQ(m(3, 3), 1.0f);
    EXPECT_EQ(m.GetColumn3(2), Vector3(0, 0, 4));
    EXPECT_EQ(Matrix4x4::identity().MultiplyPoint3x4({1, 2, 3}), Vector3(1, 2, 3));
}

TEST(MathMatrix4x4, TrsScalesThenRotatesThenMoves) {
    const struct {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    } cases[] = {
        {{0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
        {{1, -2, 3}, Quaternion::Euler(30, -45, 10), {2, 0.5f, 3}},
        {{-4, 0, 0.5f}, Quaternion::Euler(90, 0, 90), {1, 1, -1}},
    };
    // The three unit axes test one column of the linear part each; the last point mixes them.
    const std::vector<Vector3> points = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1.5f, 2, 0.25f}};
    for (const auto& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        for (const Vector3& p : points) {
            const Vector3 expected = c.position + c.rotation * Vector3::Scale(c.scale, p);
            EXPECT_TRUE(Approximately(m.MultiplyPoint3x4(p), expected, 1e-5f)) << p << " via " << c.rotation;
            // A vector is a direction, so the expected value is the same expression without the
            // position.
            EXPECT_TRUE(Approximately(m.MultiplyVector(p), c.rotation * Vector3::Scale(c.scale, p), 1e-5f));
        }
    }
}

TEST(MathMatrix4x4, ProductsApplyTheRightFactorFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 1, 1});
    const Matrix4x4 b = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(0, 0, 90), {1, 3, 1});
    const Vector3 p{1, 1, 0};
    // b scales p to (1, 3, 0), turns it to (-3, 1, 0) and moves it to (-3, 1, 5). a then gives
    // (-6, 1, 5), (5, 1, 6) and finally (6, 3, 9).
    const Vector3 stepwise = a.MultiplyPoint3x4(b.MultiplyPoint3x4(p));
    EXPECT_TRUE(Approximately((a * b).MultiplyPoint3x4(p), stepwise, 1e-5f));
    EXPECT_TRUE(Approximately(MultiplyAffine(a, b).MultiplyPoint3x4(p), stepwise, 1e-5f));
    EXPECT_FALSE(Approximately((b * a).MultiplyPoint3x4(p), stepwise, 1e-3f)) << "the order matters here";
    const Matrix4x4 full = a * b;
    const Matrix4x4 affine = MultiplyAffine(a, b);
    // Agreement on one point does not make two matrices equal, so all sixteen elements are
    // compared.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(full.m[i], affine.m[i], 1e-5f) << i;
}

}  // namespace
}  // namespace engine
