/*
 * Builds vertex and index lists for the engine's basic shapes from three helpers: one for a flat
 * quad, one for a disc and one for a band of a sphere. Each helper appends to the mesh it is given
 * and offsets its indices by the vertices already there, so helpers can be chained in any order to
 * make one solid. Sides and caps never share vertices, which keeps edges sharp where the normals
 * differ. Box faces are wound the opposite way to the other shapes, so culling has to ask for a
 * mesh's orientation instead of assuming one.
 */
#include "engine/render/Primitives.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::render {

namespace {


// The corners go round the quad, and the two triangles a-b-c and a-c-d share the diagonal a-c.
// `base` is read before the corners are added, so the indices are right even when the mesh already
// holds other parts.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
    m.uvs.insert(m.uvs.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A fan of `sides` triangles round a centre vertex. The rim has one vertex more than there are
// sides, the last repeating the first, so 6 sides give 8 vertices and 18 indices.
void AddDisc(MeshData& m, int sides, float radius, float y, bool up) {
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    const Vec3 n = up ? Vec3::Up() : Vec3::Down();
    m.positions.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < sides; ++i) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(i);
        // The two windings are mirror images, so a top and a bottom cap both face out of the prism
        // between them.
        if (up) {
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        }
    }
}

// Latitude rows of a sphere of `radius` from polar angle theta0 to theta1, shifted by yOffset.
void AddSphereBand(MeshData& m, int segments, int rows, float radius, float theta0, float theta1, float yOffset) {
    // Makes (rows + 1) x (segments + 1) vertices. The last column repeats the first position
    // because the texture seam needs both u = 0 and u = 1 there. Both counts are divisors, so
    // callers clamp them first.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rows; ++r) {
        const float theta = theta0 + (theta1 - theta0) * static_cast<float>(r) / static_cast<float>(rows);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // The unit direction serves as the normal and, scaled by the radius, as the position.
            // The shift in y is added to the position alone, so moved caps keep their normals.
            const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.positions.push_back(n * radius + Vec3{0, yOffset, 0});
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), theta / kPi});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + stride;
            // Two triangles per cell between one row and the next. At a pole a whole row sits on
            // one point, so one triangle of each cell there collapses to no area and draws
            // nothing.
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

}  // namespace

MeshData Primitives::Make(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::HexagonPrism: return HexagonPrism();
        case PrimitiveType::Plane: return Plane();
    }
    // Reached only for a value outside the enum, which yields a box rather than an empty mesh.
    return Box();
}

MeshData Primitives::Box() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, Vec3::Right());
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, Vec3::Left());
    AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, Vec3::Up());
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, Vec3::Down());
    AddQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, Vec3::Forward());
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, Vec3::Back());
    return m;
}

// `sides` is used as a divisor and taken as given; a solid needs at least 3, which Cylinder
// ensures for its own argument. Each side has its own four vertices, so 6 sides give 24 for the
// walls and 16 for the two caps.
MeshData Primitives::Prism(int sides, float radius, float height, bool smoothSides) {
    MeshData m;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)};
        const Vec3 p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), {p0 + Vec3{0, y0, 0}, p1 + Vec3{0, y0, 0}, p1 + Vec3{0, y1, 0},
                                               p0 + Vec3{0, y1, 0}});
        if (smoothSides) {
            const Vec3 n0 = p0.Normalized(), n1 = p1.Normalized();
            m.normals.insert(m.normals.end(), {n0, n1, n1, n0});
        } else {
            // The direction to the middle of the edge is the face's normal: with 6 sides the first
            // runs from 0 to 60 degrees, so its normal points at 30 degrees.
            const Vec3 n = ((p0 + p1) * 0.5f).Normalized();
            m.normals.insert(m.normals.end(), {n, n, n, n});
        }
        const float u0 = static_cast<float>(i) / static_cast<float>(sides);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        m.uvs.insert(m.uvs.end(), {Vec2{u0, 1}, Vec2{u1, 1}, Vec2{u1, 0}, Vec2{u0, 0}});
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    AddDisc(m, sides, radius, y1, true);
    AddDisc(m, sides, radius, y0, false);
    return m;
}

MeshData Primitives::Cylinder(int segments) { return Prism(segments < 3 ? 3 : segments, 0.5f, 2.0f, true); }

MeshData Primitives::HexagonPrism() { return Prism(6, 0.5f, 1.0f, false); }

MeshData Primitives::Sphere(int segments, int rings) {
    MeshData m;
    AddSphereBand(m, segments < 3 ? 3 : segments, rings < 2 ? 2 : rings, 0.5f, 0.0f, kPi, 0.0f);
    return m;
}

// Top cap, wall and bottom cap, stacked from y = 1 down to y = -1. The caps end with horizontal
// normals equal to those of the wall, so shading runs across the joints although no vertices are
// shared.
MeshData Primitives::Capsule(int segments, int ringsPerCap) {
    MeshData m;
    segments = segments < 3 ? 3 : segments;
    ringsPerCap = ringsPerCap < 1 ? 1 : ringsPerCap;
    AddSphereBand(m, segments, ringsPerCap, 0.5f, 0.0f, kPi * 0.5f, 0.5f);
    // Side: a ring at y = 0.5 and one at y = -0.5 with outward normals.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r < 2; ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::cos(phi), 0, std::sin(phi)};
            m.positions.push_back(n * 0.5f + Vec3{0, r == 0 ? 0.5f : -0.5f, 0});
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), r == 0 ? 0.25f : 0.75f});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = base + static_cast<std::uint32_t>(s);
        const std::uint32_t b = a + stride;
        m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    AddSphereBand(m, segments, ringsPerCap, 0.5f, kPi * 0.5f, kPi, -0.5f);
    return m;
}

MeshData Primitives::Plane() {
    MeshData m;
    const float h = 5.0f;
    AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, Vec3::Up());
    // Replaces the coordinates AddQuad set: the corners here go along z first, and these values
    // make u follow x and v follow z.
    m.uvs = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
    return m;
}

}  // namespace engine::render
