/*
 * Gathers a level's fixed colliders into one geometry in world space. Every root object is
 * searched with its children, each collider is filtered by state, body and layer, and what passes
 * is added as a box or as a triangle mesh. The result is a snapshot: a collider moved afterwards
 * is not followed.
 */
#include "gameplay/bots/LevelNavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Collider.h"
#include "engine/world/CylinderCollider.h"
#include "engine/world/Rigidbody.h"

namespace gameplay::bots {
namespace {

// One side spans 15 degrees. The corners lie on the circle, so the flat sides run inside it by
// less than 1% of the radius.
constexpr int kCylinderSides = 24;

bool IsLevelCollider(const engine::world::Collider& collider, std::uint32_t layerMask) {
    if (!collider.IsInPhysics() || collider.IsTrigger()) return false;
    const engine::world::Rigidbody* body = collider.AttachedRigidbody();
    // Physics can move a body that is not kinematic, and the baked mesh would keep its old place.
    if (body && !body->IsKinematic()) return false;
    const int layer = collider.GetGameObject().Layer();
    // The range is tested before the shift, since shifting a 32-bit value by a negative count or
    // by 32 and more is undefined. Layer 3 tests the bit of value 8.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

// A closed prism along local y around `center`, in world space through `transform`.
void AddCylinder(engine::nav::NavGeometry& geometry, const engine::scene::Transform& transform,
                 const engine::world::CylinderCollider& cylinder) {
    std::vector<engine::Vec3> vertices;
    std::vector<int> indices;
    const float half = cylinder.Height() * 0.5f;
    const engine::Vec3 c = cylinder.Center();
    vertices.push_back(c + engine::Vec3{0.0f, half, 0.0f});   // 0: top centre
    vertices.push_back(c + engine::Vec3{0.0f, -half, 0.0f});  // 1: bottom centre
    // Each step adds a top and a bottom point, so side i has its top at 2 + 2i and its bottom
    // right after: 50 vertices in all.
    for (int i = 0; i < kCylinderSides; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kCylinderSides;
        const float x = std::cos(angle) * cylinder.Radius();
        const float z = std::sin(angle) * cylinder.Radius();
        vertices.push_back(c + engine::Vec3{x, half, z});
        vertices.push_back(c + engine::Vec3{x, -half, z});
    }
    for (int i = 0; i < kCylinderSides; ++i) {
        const int top = 2 + 2 * i;
        const int bottom = top + 1;
        // The modulo closes the ring: after side 23 comes index 2 again, where 50 would lie past
        // the last vertex.
        const int nextTop = 2 + 2 * ((i + 1) % kCylinderSides);
        const int nextBottom = nextTop + 1;
        // Four triangles a side: top cap, bottom cap and two for the wall. Their winding makes the
        // cross product of the first two edges point outward; swapping two indices would turn a
        // face inward.
        indices.insert(indices.end(), {0, nextTop, top, 1, bottom, nextBottom, top, nextTop, bottom,
                                       bottom, nextTop, nextBottom});
    }
    // Local points through the object's full transform: position, rotation and scale.
    for (engine::Vec3& v : vertices) v = transform.TransformPoint(v);
    geometry.AddMesh(vertices, indices);
}

}  // namespace

engine::nav::NavGeometry CollectLevelNavGeometry(const engine::scene::SceneManager& scene, std::uint32_t layerMask) {
    engine::nav::NavGeometry geometry;
    for (const engine::scene::GameObject* root : scene.RootObjects()) {
        for (const engine::world::Collider* collider : root->GetComponentsInChildren<engine::world::Collider>()) {
            if (!IsLevelCollider(*collider, layerMask)) continue;
            const engine::scene::Transform& transform = collider->GetGameObject().GetTransform();
            if (const auto* box = dynamic_cast<const engine::world::BoxCollider*>(collider)) {
                // A box is passed as centre, size and rotation, so the object's scale has to go
                // into the size.
                geometry.AddBox(transform.TransformPoint(box->Center()), engine::Scale(box->Size(), transform.LossyScale()),
                                transform.Rotation());
            } else if (const auto* cylinder = dynamic_cast<const engine::world::CylinderCollider*>(collider)) {
                AddCylinder(geometry, transform, *cylinder);
            }
        }
    }
    return geometry;
}

}  // namespace gameplay::bots
