#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine::physics {

// Vertex and index storage a triangle-mesh shape reads from; it must outlive the shape.
struct MeshStorage {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;

    MeshStorage();
    ~MeshStorage();
    MeshStorage(MeshStorage&&) noexcept;
    MeshStorage& operator=(MeshStorage&&) noexcept;
};

// Raises ConfigurationError naming the field for non-finite or degenerate shape data.
void ValidateColliderDesc(const ColliderDesc& desc);

std::unique_ptr<btCollisionShape> BuildShape(const ColliderDesc& desc, MeshStorage& storage);

// m³; used to share a body's mass among its colliders.
float ShapeVolume(const ColliderDesc& desc);

// Centre of the shape's volume in the collider's own frame (hulls: their bounds' centre).
Vec3 ShapeCentre(const ColliderDesc& desc);

// Principal inertia per kilogram about the collider's own axes (kg·m² / kg).
Vec3 UnitInertia(const ColliderDesc& desc);

}  // namespace engine::physics
