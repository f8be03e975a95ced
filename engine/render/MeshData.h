#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine::render {

// Axis-aligned box: centre and half sizes.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    // The box enclosing this one after a transform.
    Bounds Transformed(const Mat4& m) const {
        const Vec3 c = m.TransformPoint(center);
        Vec3 e;
        for (int row = 0; row < 3; ++row) {
            const float v = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
                            std::fabs(m.At(row, 2)) * extents.z;
            (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
        }
        return {c, e};
    }
};

// A run of the index list drawn with one material (a car's body, its glass).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangle list. normals and uvs are optional (empty) or one per position; missing
// normals are computed from the faces, missing UVs are zero. No sub-meshes means one
// sub-mesh of all indices.
struct MeshData {
    std::vector<Vec3> positions{};
    std::vector<Vec3> normals{};
    std::vector<Vec2> uvs{};
    std::vector<std::uint32_t> indices{};
    std::vector<SubMesh> subMeshes{};

    std::size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(std::size_t i) const {
        return subMeshes.empty() ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : subMeshes[i];
    }

    Bounds ComputeBounds() const {
        if (positions.empty()) return {};
        Vec3 lo = positions[0], hi = positions[0];
        for (const Vec3& p : positions) {
            lo = engine::Min(lo, p);
            hi = engine::Max(hi, p);
        }
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // Empty when the data can be drawn; otherwise what is wrong with it.
    std::string Validate() const {
        if (positions.empty()) return "mesh has no positions";
        if (indices.empty() || indices.size() % 3 != 0) return "mesh index count must be a positive multiple of 3";
        if (!normals.empty() && normals.size() != positions.size())
            return "mesh normals count " + std::to_string(normals.size()) + " differs from positions count " +
                   std::to_string(positions.size());
        if (!uvs.empty() && uvs.size() != positions.size())
            return "mesh uvs count " + std::to_string(uvs.size()) + " differs from positions count " +
                   std::to_string(positions.size());
        for (const SubMesh& sm : subMeshes)
            if (sm.indexCount % 3 != 0 || static_cast<std::size_t>(sm.firstIndex) + sm.indexCount > indices.size())
                return "sub-mesh of " + std::to_string(sm.indexCount) + " indices from " +
                       std::to_string(sm.firstIndex) + " is not a run of whole triangles inside the " +
                       std::to_string(indices.size()) + " indices";
        for (std::uint32_t i : indices)
            if (i >= positions.size())
                return "mesh index " + std::to_string(i) + " is outside the " + std::to_string(positions.size()) +
                       " positions";
        return {};
    }
    // Area-weighted vertex normals from the triangles.
    void ComputeNormals() {
        normals.assign(positions.size(), Vec3::Zero());
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vec3& a = positions[indices[t]];
            const Vec3& b = positions[indices[t + 1]];
            const Vec3& c = positions[indices[t + 2]];
            const Vec3 n = Cross(b - a, c - a);
            normals[indices[t]] += n;
            normals[indices[t + 1]] += n;
            normals[indices[t + 2]] += n;
        }
        for (Vec3& n : normals) n = n.Normalized();
    }
};

}  // namespace engine::render
