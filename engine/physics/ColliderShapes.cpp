/*
 * Turns a ColliderDesc into a Bullet collision shape and into the volume, centre and per-kilogram
 * inertia derived from the same data. ValidateColliderDesc throws on bad values, while the other
 * functions switch on the shape type and check almost nothing, so they count on a descriptor that
 * has passed it. Only triangle meshes use MeshStorage: BuildShape fills it and the returned shape
 * keeps pointers into it. Hulls and meshes are measured by their bounding box rather than their
 * exact surface.
 */
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ConfigurationError.h"

namespace engine::physics {

// Defaulted here rather than in the header, where btTriangleIndexVertexArray is only forward
// declared: unique_ptr needs the complete type to delete it. Moving the storage keeps the vectors'
// heap buffers and the mesh object at the same addresses, so a shape built on them stays valid.
MeshStorage::MeshStorage() = default;
MeshStorage::~MeshStorage() = default;
MeshStorage::MeshStorage(MeshStorage&&) noexcept = default;
MeshStorage& MeshStorage::operator=(MeshStorage&&) noexcept = default;

namespace {

// Metres. Serves as the smallest accepted dimension, the distance tolerance of the hull test and
// the floor for a box side in ShapeVolume.
constexpr float kMinSize = 1e-4f;

void RequirePositive(float value, const char* field) {
    if (!std::isfinite(value) || value < kMinSize) {
        throw ConfigurationError(field, "must be a finite size of at least 0.0001 m, got " + std::to_string(value));
    }
}

// Reads the first point unconditionally, so the list must not be empty; callers test for that or
// return early.
void Bounds(const std::vector<Vec3>& points, Vec3& lo, Vec3& hi) {
    lo = hi = points.front();
    for (const Vec3& p : points) {
        lo = Min(lo, p);
        hi = Max(hi, p);
    }
}

// Finds a volume greedily from the first point: a second point gives an axis, a third off that
// axis gives a plane, and a fourth off the plane ends the search. For (0,0,0), (1,0,0), (0,1,0),
// (0,0,1) the axis is (1,0,0), the normal (0,0,1) and the last distance 1, so the hull passes.
void ValidateHull(const ColliderDesc& desc) {
    if (desc.points.size() < 4) throw ConfigurationError("points", "a convex hull needs at least 4 points");
    // Every point is checked before the search below, which returns early and would leave later
    // points untested.
    for (const Vec3& p : desc.points) {
        if (!IsFinite(p)) throw ConfigurationError("points", "non-finite point");
    }
    const Vec3 origin = desc.points.front();
    // Non-degenerate: some four points span a volume.
    Vec3 axis1;
    Vec3 normal;
    bool haveAxis = false;
    bool havePlane = false;
    for (const Vec3& p : desc.points) {
        const Vec3 d = p - origin;
        if (!haveAxis) {
            // Squared lengths are compared, so points within 0.1 mm of the first one are skipped
            // as coincident.
            if (d.SqrLength() > kMinSize * kMinSize) {
                axis1 = d;
                haveAxis = true;
            }
        } else if (!havePlane) {
            const Vec3 n = Cross(axis1, d);
            if (n.SqrLength() > 1e-10f) {
                normal = n.Normalized();
                havePlane = true;
            }
        } else if (std::fabs(Dot(normal, d)) > kMinSize) {
            return;
        }
    }
    throw ConfigurationError("points", "convex hull points are flat, collinear or coincident");
}

// Single degenerate triangles are tolerated; the mesh is refused only when none of them has area.
void ValidateMesh(const ColliderDesc& desc) {
    if (desc.points.size() < 3) throw ConfigurationError("points", "a triangle mesh needs at least 3 points");
    if (desc.indices.empty() || desc.indices.size() % 3 != 0) {
        throw ConfigurationError("indices", "a triangle mesh needs a non-empty multiple of 3 indices");
    }
    for (const Vec3& p : desc.points) {
        if (!IsFinite(p)) throw ConfigurationError("points", "non-finite point");
    }
    bool anyArea = false;
    for (std::size_t i = 0; i < desc.indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Must come before the three lookups below, which index the points without a bounds
            // check.
            if (desc.indices[i + k] >= desc.points.size()) {
                throw ConfigurationError("indices", "index " + std::to_string(desc.indices[i + k]) + " out of range");
            }
        }
        const Vec3 a = desc.points[desc.indices[i]];
        const Vec3 b = desc.points[desc.indices[i + 1]];
        const Vec3 c = desc.points[desc.indices[i + 2]];
        // The cross product is twice the triangle's area as a vector, so the squared limit 1e-12
        // corresponds to an area of 5e-7 m².
        if (Cross(b - a, c - a).SqrLength() > 1e-12f) anyArea = true;
    }
    if (!anyArea) throw ConfigurationError("indices", "every triangle of the mesh is degenerate");
}

}  // namespace

// Throws at the first bad field, with the common fields tested before those of the shape. Fields
// the chosen type does not use, such as the radius of a box, are not looked at.
void ValidateColliderDesc(const ColliderDesc& desc) {
    if (!IsFinite(desc.localPosition)) throw ConfigurationError("localPosition", "must be finite");
    if (!IsFinite(desc.localRotation)) throw ConfigurationError("localRotation", "must be finite");
    if (!std::isfinite(desc.material.friction) || desc.material.friction < 0.0f) {
        throw ConfigurationError("material.friction", "must be finite and not negative");
    }
    if (!std::isfinite(desc.material.bounciness) || desc.material.bounciness < 0.0f) {
        throw ConfigurationError("material.bounciness", "must be finite and not negative");
    }
    if (desc.layer < 0 || desc.layer >= 32) throw ConfigurationError("layer", "must be 0..31");
    switch (desc.type) {
        case ShapeType::Box:
            RequirePositive(desc.halfExtents.x, "halfExtents.x");
            RequirePositive(desc.halfExtents.y, "halfExtents.y");
            RequirePositive(desc.halfExtents.z, "halfExtents.z");
            break;
        case ShapeType::Sphere:
            RequirePositive(desc.radius, "radius");
            break;
        case ShapeType::Capsule:
        case ShapeType::Cylinder:
            RequirePositive(desc.radius, "radius");
            RequirePositive(desc.height, "height");
            break;
        case ShapeType::ConvexHull:
            ValidateHull(desc);
            break;
        case ShapeType::TriangleMesh:
            ValidateMesh(desc);
            break;
    }
}

// The caller owns the returned shape. For a triangle mesh it must also keep the storage alive and
// not pass it to another build while this shape exists, since that would replace the buffers being
// read.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderDesc& desc, MeshStorage& storage) {
    switch (desc.type) {
        case ShapeType::Box:
            return std::make_unique<btBoxShape>(ToBt(desc.halfExtents));
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeType::Capsule:
            // Bullet's height is the straight part between the caps.
            return std::make_unique<btCapsuleShape>(desc.radius, std::max(0.0f, desc.height - 2.0f * desc.radius));
        case ShapeType::Cylinder:
            // Bullet takes half extents here, with the cylinder's axis along y, hence half the
            // height.
            return std::make_unique<btCylinderShape>(btVector3(desc.radius, desc.height * 0.5f, desc.radius));
        case ShapeType::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false postpones the bounds update, so recalcLocalAabb must run once after
            // the last point; otherwise the hull would keep stale bounds.
            for (const Vec3& p : desc.points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            return hull;
        }
        case ShapeType::TriangleMesh: {
            storage.vertices.clear();
            storage.indices.clear();
            for (const Vec3& p : desc.points) {
                storage.vertices.insert(storage.vertices.end(), {p.x, p.y, p.z});
            }
            for (std::uint32_t i : desc.indices) storage.indices.push_back(static_cast<int>(i));
            // Bullet stores these raw pointers without copying the data, so both vectors must be
            // completely filled first: a later push_back could reallocate them. The strides are
            // bytes per triangle and per vertex, three tightly packed values each.
            storage.mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(storage.indices.size() / 3), storage.indices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(desc.points.size()), storage.vertices.data(), 3 * static_cast<int>(sizeof(float)));
            return std::make_unique<btBvhTriangleMeshShape>(storage.mesh.get(), true);
        }
    }
    return nullptr;
}

float ShapeVolume(const ColliderDesc& desc) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float r = desc.radius;
    switch (desc.type) {
        case ShapeType::Box:
            return 8.0f * desc.halfExtents.x * desc.halfExtents.y * desc.halfExtents.z;
        case ShapeType::Sphere:
            return 4.0f / 3.0f * pi * r * r * r;
        case ShapeType::Capsule:
            // Cylinder part plus the two caps as one sphere: radius 0.5 and height 2 give about
            // 0.785 + 0.524 = 1.309 m³.
            return pi * r * r * std::max(0.0f, desc.height - 2.0f * r) + 4.0f / 3.0f * pi * r * r * r;
        case ShapeType::Cylinder:
            return pi * r * r * desc.height;
        case ShapeType::ConvexHull:
        case ShapeType::TriangleMesh: {
            if (desc.points.empty()) return 0.0f;
            Vec3 lo, hi;
            Bounds(desc.points, lo, hi);
            const Vec3 size = hi - lo;
            // A flat mesh has one zero side; the floor keeps its volume above zero. A 10 by 10 m
            // ground plane counts as 10 * 0.0001 * 10 = 0.01 m³.
            return std::max(size.x, kMinSize) * std::max(size.y, kMinSize) * std::max(size.z, kMinSize);
        }
    }
    return 0.0f;
}

// Primitives are centred on their own origin, so they return zero, as does an empty point list.
Vec3 ShapeCentre(const ColliderDesc& desc) {
    if ((desc.type != ShapeType::ConvexHull && desc.type != ShapeType::TriangleMesh) || desc.points.empty()) return {};
    Vec3 lo, hi;
    Bounds(desc.points, lo, hi);
    return (lo + hi) * 0.5f;
}

Vec3 UnitInertia(const ColliderDesc& desc) {
    const float r = desc.radius;
    switch (desc.type) {
        case ShapeType::Box: {
            const Vec3 s = desc.halfExtents * 2.0f;
            // Solid box formula on full side lengths: half extents (0.5, 1, 0.5) give sides (1, 2,
            // 1) and inertia of about (0.417, 0.167, 0.417).
            return Vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y) / 12.0f;
        }
        case ShapeType::Sphere:
            return Vec3::One() * (0.4f * r * r);
        case ShapeType::Capsule:
        case ShapeType::Cylinder: {
            const float h = desc.height;
            // Solid cylinder formula about the y axis, used for capsules too with their full
            // height. Radius 0.5 and height 2 give about 0.396 sideways and 0.125 around the axis.
            const float side = (3.0f * r * r + h * h) / 12.0f;
            return {side, 0.5f * r * r, side};
        }
        case ShapeType::ConvexHull:
        case ShapeType::TriangleMesh: {
            if (desc.points.empty()) return Vec3::One() * 0.1f;
            Vec3 lo, hi;
            Bounds(desc.points, lo, hi);
            const Vec3 s = hi - lo;
            return Vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y) / 12.0f;
        }
    }
    return Vec3::One();
}

}  // namespace engine::physics
