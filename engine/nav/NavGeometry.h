#pragma once

#include <span>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine::nav {

// A box whose inside is solid: only its top (where flat enough) can be floor, and the
// floor it stands on is covered.
struct NavSolidBox {
    Vec3 center;
    Vec3 halfExtents;
    Quat rotation = Quat::Identity();
};

// The walkable geometry of a level, in world space, collected by the caller before a bake.
class NavGeometry {
public:
    // Triangles of a mesh in its local space, three indices each, placed by `transform`.
    // Indices out of range are skipped with a warning.
    void AddMesh(std::span<const Vec3> vertices, std::span<const int> indices, const Mat4& transform = Mat4::Identity());
    // A solid box given by its centre, full size and rotation.
    void AddBox(const Vec3& center, const Vec3& size, const Quat& rotation = Quat::Identity());
    // A flat rectangle facing up, centred on `center`, `sizeX` by `sizeZ`.
    void AddQuad(const Vec3& center, float sizeX, float sizeZ);

    bool IsEmpty() const { return indices_.empty(); }
    // Flat x, y, z triples and three indices per triangle, as Recast reads them.
    const std::vector<float>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return indices_; }
    const std::vector<NavSolidBox>& SolidBoxes() const { return boxes_; }
    int VertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    Vec3 BoundsMin() const { return boundsMin_; }
    Vec3 BoundsMax() const { return boundsMax_; }

private:
    int AddVertex(const Vec3& v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<NavSolidBox> boxes_;
    Vec3 boundsMin_;
    Vec3 boundsMax_;
};

}  // namespace engine::nav
