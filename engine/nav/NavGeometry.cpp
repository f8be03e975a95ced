/*
 * Gathers level geometry as one world-space triangle list for a bake. AddBox and AddQuad reduce
 * their shapes to corners and indices and pass them to AddMesh, which places the vertices through
 * AddVertex, where the bounds grow. Boxes are also kept as oriented boxes beside their triangles.
 * Winding matters throughout, since the normal of a triangle decides whether it can be floor.
 */
#include "engine/nav/NavGeometry.h"

#include <spdlog/spdlog.h>

namespace engine::nav {

int NavGeometry::AddVertex(const Vec3& v) {
    // The first vertex sets both bounds; starting from the default zeros would pull the origin
    // into them.
    if (vertices_.empty()) {
        boundsMin_ = v;
        boundsMax_ = v;
    } else {
        boundsMin_ = Min(boundsMin_, v);
        boundsMax_ = Max(boundsMax_, v);
    }
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3 - 1);
}

void NavGeometry::AddMesh(std::span<const Vec3> vertices, std::span<const int> indices, const Mat4& transform) {
    // Taken before the new vertices are added, so the mesh's own indices can be shifted to where
    // they land in the shared list.
    const int base = VertexCount();
    for (const Vec3& v : vertices) AddVertex(transform.TransformPoint(v));
    const int count = static_cast<int>(vertices.size());
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i];
        const int b = indices[i + 1];
        const int c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            spdlog::warn("Navigation mesh triangle {} has an index outside 0..{}; skipped", i / 3, count - 1);
            continue;
        }
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
    }
}

void NavGeometry::AddBox(const Vec3& center, const Vec3& size, const Quat& rotation) {
    const Vec3 h = size * 0.5f;
    // Corners 0..3 are the bottom and 4..7 the top, each above the one four lower.
    const Vec3 corners[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
                             {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    Vec3 world[8];
    for (int i = 0; i < 8; ++i) world[i] = center + rotation * corners[i];
    // Each triangle winds so that (b - a) x (c - a) points out of the box: Recast takes a
    // triangle as floor by that normal, so only the top can be walkable.
    static constexpr int kFaces[36] = {4, 6, 5, 4, 7, 6,   // top
                                       0, 1, 2, 0, 2, 3,   // bottom
                                       0, 4, 5, 0, 5, 1,   // -z
                                       3, 2, 6, 3, 6, 7,   // +z
                                       0, 3, 7, 0, 7, 4,   // -x
                                       1, 5, 6, 1, 6, 2};  // +x
    AddMesh(world, kFaces);
    boxes_.push_back({center, h, rotation});
}

void NavGeometry::AddQuad(const Vec3& center, float sizeX, float sizeZ) {
    const float hx = sizeX * 0.5f;
    const float hz = sizeZ * 0.5f;
    const Vec3 corners[4] = {center + Vec3{-hx, 0, -hz}, center + Vec3{hx, 0, -hz}, center + Vec3{hx, 0, hz},
                             center + Vec3{-hx, 0, hz}};
    // Wound like the top of a box so that the normal points up.
    static constexpr int kTris[6] = {0, 2, 1, 0, 3, 2};
    AddMesh(corners, kTris);
}

}  // namespace engine::nav
