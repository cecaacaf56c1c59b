#include "app/render/MeshGeometry.h"

#include <cmath>
#include <numbers>

namespace app {
namespace {

constexpr int kSegments = 24;
constexpr int kRings = 12;
constexpr float kPi = std::numbers::pi_v<float>;

void Quad(MeshGeometry& g, const float corner[4][3], const float n[3]) {
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        g.vertices.push_back({{corner[i][0], corner[i][1], corner[i][2]}, {n[0], n[1], n[2]}, {uvs[i][0], uvs[i][1]}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(base + i);
}

// One face of the box: axis a is the normal's axis, sign its direction.
void BoxFace(MeshGeometry& g, int a, float sign) {
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    float n[3] = {0, 0, 0};
    n[a] = sign;
    float c[4][3];
    const float su[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, sv[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        c[i][a] = 0.5f * sign;
        // Flipping one tangent for the negative face keeps the winding facing outwards.
        c[i][u] = su[i] * sign;
        c[i][v] = sv[i];
    }
    Quad(g, c, n);
}

MeshGeometry Box() {
    MeshGeometry g;
    for (int a = 0; a < 3; ++a) {
        BoxFace(g, a, 1.0f);
        BoxFace(g, a, -1.0f);
    }
    return g;
}

MeshGeometry Plane() {
    MeshGeometry g;
    const float c[4][3] = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    const float n[3] = {0, 1, 0};
    Quad(g, c, n);
    return g;
}

MeshGeometry QuadShape() {
    MeshGeometry g;
    const float c[4][3] = {{0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    const float n[3] = {0, 0, -1};
    Quad(g, c, n);
    return g;
}

// Joins ring r and ring r+1 of a grid of (kSegments + 1) vertices a ring.
void StitchRings(MeshGeometry& g, std::uint32_t first, int rings) {
    const std::uint32_t row = kSegments + 1;
    for (int r = 0; r < rings; ++r)
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            const std::uint32_t a = first + r * row + s, b = a + row;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) g.indices.push_back(i);
        }
}

// A surface of revolution about Y: profile(t) gives (radius, y, normal radius, normal y).
template <class Profile>
void Revolve(MeshGeometry& g, int rings, Profile profile) {
    const auto first = static_cast<std::uint32_t>(g.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float t = float(r) / float(rings);
        const auto [radius, y, nr, ny] = profile(t);
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = 2.0f * kPi * float(s) / kSegments;
            const float cx = std::cos(angle), sz = std::sin(angle);
            g.vertices.push_back({{radius * cx, y, radius * sz}, {nr * cx, ny, nr * sz}, {float(s) / kSegments, t}});
        }
    }
    StitchRings(g, first, rings);
}

struct ProfilePoint {
    float radius, y, nr, ny;
};

// A point on a sphere of `radius` centred at `cy`, from the bottom pole (t = 0) to the top (t = 1).
ProfilePoint SpherePoint(float t, float radius, float cy) {
    const float phi = kPi * (t - 0.5f);
    return {radius * std::cos(phi), cy + radius * std::sin(phi), std::cos(phi), std::sin(phi)};
}

MeshGeometry Sphere() {
    MeshGeometry g;
    Revolve(g, kRings, [](float t) { return SpherePoint(t, 0.5f, 0.0f); });
    return g;
}

void Disc(MeshGeometry& g, float y, float ny) {
    const auto centre = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        const float angle = 2.0f * kPi * float(s) / kSegments;
        const float x = 0.5f * std::cos(angle), z = 0.5f * std::sin(angle);
        g.vertices.push_back({{x, y, z}, {0, ny, 0}, {x + 0.5f, z + 0.5f}});
    }
    for (std::uint32_t s = 1; s <= kSegments; ++s) {
        if (ny > 0) {
            for (std::uint32_t i : {centre, centre + s + 1, centre + s}) g.indices.push_back(i);
        } else {
            for (std::uint32_t i : {centre, centre + s, centre + s + 1}) g.indices.push_back(i);
        }
    }
}

MeshGeometry Cylinder() {
    MeshGeometry g;
    Revolve(g, 1, [](float t) { return ProfilePoint{0.5f, t - 0.5f, 1.0f, 0.0f}; });
    Disc(g, 0.5f, 1.0f);
    Disc(g, -0.5f, -1.0f);
    return g;
}

// Made for a box twice as tall as wide (meshSize 1 x 2 x 1 gives round ends), squeezed into
// the unit box like the other shapes.
MeshGeometry Capsule() {
    MeshGeometry g;
    constexpr int half = kRings / 2;
    Revolve(g, 2 * half + 1, [](float t) {
        const int r = int(std::lround(t * float(2 * half + 1)));
        if (r <= half) return SpherePoint(0.5f * float(r) / float(half), 0.25f, -0.25f);
        return SpherePoint(0.5f + 0.5f * float(r - half - 1) / float(half), 0.25f, 0.25f);
    });
    // Widening x and z by 2 narrows the normals by 2 so they stay normal to the surface.
    for (MeshVertex& v : g.vertices) {
        v.position[0] *= 2.0f;
        v.position[2] *= 2.0f;
        v.normal[0] *= 0.5f;
        v.normal[2] *= 0.5f;
    }
    return g;
}

}  // namespace

MeshGeometry BuildMesh(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::Box: return Box();
        case engine::MeshKind::Cylinder: return Cylinder();
        case engine::MeshKind::Sphere: return Sphere();
        case engine::MeshKind::Capsule: return Capsule();
        case engine::MeshKind::Plane: return Plane();
        case engine::MeshKind::Quad: return QuadShape();
    }
    return Box();
}

}  // namespace app
