/*
 * Exercises the integer vectors in both directions of conversion, in arithmetic, as hash set keys
 * and as text. The 3D type gets the bulk of the cases, and the 2D type is checked beside it where
 * the two share behaviour. Rounding and integer division are the places where negative components
 * tell similar rules apart.
 */
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector2Int.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace engine {
namespace {

TEST(MathVector3Int, ConversionsFromFloatUseTheNamedRoundingRule) {
    const Vector3 v{2.5f, -0.5f, -1.7f};
    EXPECT_EQ(Vector3Int::RoundToInt(v), Vector3Int(2, 0, -2));  // ties to even
    EXPECT_EQ(Vector3Int::FloorToInt(v), Vector3Int(2, -1, -2));
    EXPECT_EQ(Vector3Int::CeilToInt(v), Vector3Int(3, 0, -1));
    EXPECT_EQ(static_cast<Vector3>(Vector3Int(1, -2, 3)), Vector3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(Vector2Int::FloorToInt({-0.25f, 3.75f}), Vector2Int(-1, 3));
    EXPECT_EQ(static_cast<Vector2>(Vector2Int(4, -5)), Vector2(4.0f, -5.0f));
}

TEST(MathVector3Int, ArithmeticAndDivisionTruncatesTowardZero) {
    const Vector3Int a{3, -4, 5};
    EXPECT_EQ(a + Vector3Int::one() - Vector3Int::up(), Vector3Int(4, -4, 6));
    EXPECT_EQ(2 * a, Vector3Int(6, -8, 10));
    EXPECT_EQ(a / 2, Vector3Int(1, -2, 2));
    // Halving -3 tells truncation from flooring: truncation gives -1, flooring would give -2.
    EXPECT_EQ(Vector3Int(-1, -3, 1) / 2, Vector3Int(0, -1, 0));
    EXPECT_EQ(Vector3Int::Min(a, Vector3Int::zero()), Vector3Int(0, -4, 0));
    EXPECT_EQ(Vector3Int::Max(a, Vector3Int::zero()), Vector3Int(3, 0, 5));
    EXPECT_EQ(Vector3Int::Scale(a, {2, 3, -1}), Vector3Int(6, -12, -5));
}

TEST(MathVector3Int, LengthsAndDistance) {
    EXPECT_EQ(Vector3Int(2, 3, 6).sqrMagnitude(), 49);
    EXPECT_FLOAT_EQ(Vector3Int(2, 3, 6).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3Int::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    // Differences that overflow int still give the right distance.
    EXPECT_FLOAT_EQ(Vector2Int::Distance({-2000000000, 0}, {2000000000, 0}), 4e9f);
}

TEST(MathVector3Int, WorksAsAHashKeyAndFormats) {
    // The cell (1, 0, 0) is listed twice, so five entries must leave four keys.
    std::unordered_set<Vector3Int> cells{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_TRUE(cells.contains({0, 1, 0}));
    EXPECT_FALSE(cells.contains({1, 1, 0}));
    // Swapped components must stay distinct keys, even if their hashes should collide.
    std::unordered_set<Vector2Int> tiles{{1, 2}, {2, 1}};
    EXPECT_EQ(tiles.size(), 2u);
    EXPECT_EQ(Vector3Int(1, -2, 3).ToString(), "(1, -2, 3)");
    EXPECT_EQ(fmt::format("{}", Vector2Int(7, 8)), "(7, 8)");
}

}  // namespace
}  // namespace engine
