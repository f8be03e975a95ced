/*
 * Supplies a collider's points and triangles from a mesh. SourceMesh picks the mesh and FillShape,
 * called while the base class attaches, scales it and chooses between hull and triangles. The
 * setters end in Refresh, since the shape is a copy that does not follow later changes.
 */
#include "engine/world/MeshCollider.h"

#include <stdexcept>

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/PrimitiveNames.h"
#include "engine/world/Rigidbody.h"

namespace engine::world {

void MeshCollider::ReadShapeFields(const FieldReader& fields) {
    fields.Read("convex", convex_);
    std::string name;
    fields.Read("mesh", name);
    if (!name.empty()) {
        primitive_ = PrimitiveFromName(name);
        // An unknown name leaves primitive_ empty; an absent or empty one keeps the earlier
        // choice.
        if (!primitive_) throw std::runtime_error("field \"mesh\": unknown primitive '" + name + "'");
    }
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    Refresh();
}

// Null drops the mesh set in code, and SourceMesh falls back to the primitive or the renderer.
void MeshCollider::SetMesh(std::shared_ptr<const render::MeshData> mesh) {
    mesh_ = std::move(mesh);
    Refresh();
}

std::shared_ptr<const render::MeshData> MeshCollider::SourceMesh() const {
    if (mesh_) return mesh_;
    if (primitive_) return std::make_shared<const render::MeshData>(render::Primitives::Make(*primitive_));
    const MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) return nullptr;
    if (const auto primitive = renderer->Primitive()) {
        return std::make_shared<const render::MeshData>(render::Primitives::Make(*primitive));
    }
    const render::RenderWorld* world = Services().Render();
    const render::MeshResource* resource = world != nullptr ? world->GetMesh(renderer->Mesh()) : nullptr;
    // The data is copied, so the result does not depend on how long the render resource lives.
    return resource != nullptr ? std::make_shared<const render::MeshData>(resource->data) : nullptr;
}

void MeshCollider::FillShape(physics::ColliderDesc& desc, const Vec3& scale) const {
    const std::shared_ptr<const render::MeshData> mesh = SourceMesh();
    if (!mesh || mesh->positions.empty()) {
        // Collider::Attach catches this, logs it and leaves the collider out of physics.
        throw std::runtime_error("MeshCollider on '" + GetGameObject().Path() + "' has no mesh");
    }
    desc.points.reserve(mesh->positions.size());
    for (const Vec3& p : mesh->positions) desc.points.push_back(Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z});
    const Rigidbody* body = FindRigidbody();
    const bool moving = body != nullptr && !body->IsKinematic();
    // A mesh without indices has no triangles to use, so it becomes a hull even on a static body.
    if (convex_ || moving || mesh->indices.empty()) {
        desc.type = physics::ShapeType::ConvexHull;
    } else {
        desc.type = physics::ShapeType::TriangleMesh;
        desc.indices = mesh->indices;
    }
}

}  // namespace engine::world
