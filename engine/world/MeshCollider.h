#pragma once

#include <memory>
#include <optional>

#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"
#include "engine/world/Collider.h"

namespace engine::world {

// A collider from a mesh: a convex hull of its points, or the triangles themselves for a
// static or kinematic body (a triangle mesh on a dynamic body is taken as its hull, since
// moving bodies cannot use one). The mesh is, in order: one set with SetMesh, the
// primitive named by "mesh", or the mesh of the object's MeshRenderer.
// Designer fields: "convex" (default false), "mesh" (a primitive name).
class MeshCollider final : public Collider {
public:
    using Collider::Collider;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<MeshCollider>(*this); }

    bool Convex() const { return convex_; }
    void SetConvex(bool convex);
    void SetMesh(std::shared_ptr<const render::MeshData> mesh);

protected:
    void FillShape(physics::ColliderDesc& desc, const Vec3& scale) const override;
    void ReadShapeFields(const FieldReader& fields) override;

private:
    // Empty when no mesh can be found.
    std::shared_ptr<const render::MeshData> SourceMesh() const;

    bool convex_ = false;
    std::optional<render::PrimitiveType> primitive_;
    std::shared_ptr<const render::MeshData> mesh_;
};

}  // namespace engine::world
