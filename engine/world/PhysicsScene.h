#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/world/Collision.h"

namespace engine {
class FrameLoop;
}

namespace engine::world {

class Collider;
class Rigidbody;

enum class QueryTriggers { Collide, Ignore };

// Layer 2, "Ignore Raycast", is left out of the default query mask.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider is attached to; null for a static collider.
    Rigidbody* rigidbody = nullptr;
    scene::GameObject* gameObject = nullptr;
};

// The physics world seen as scene objects. Body and collider owner ids are the objects'
// serials, so every hit and contact resolves back to a live GameObject (or to nothing once
// it is destroyed). Each fixed step: PrepareStep pushes moved static and kinematic poses,
// teleports and layer changes into the world (nothing while no pose, layer or collider
// set changed since the last time); StepAndSync steps it and writes dynamic poses
// to the Transforms; DispatchContacts raises the step's contacts and triggers on the
// objects' PhysicsListener components. Once a frame, after the fixed steps, InterpolatePoses
// moves the Transforms of interpolated bodies between their last two step poses.
// ConnectTo puts all four in the frame loop; call it before the scene's own connection so
// poses are interpolated before Update.
class PhysicsScene {
public:
    explicit PhysicsScene(physics::LayerMatrix layers = {});
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;
    ~PhysicsScene();

    physics::PhysicsWorld& World() { return world_; }
    const physics::PhysicsWorld& World() const { return world_; }

    [[nodiscard]] ConnectionList ConnectTo(FrameLoop& loop);
    void PrepareStep();
    void StepAndSync(float dt);
    void DispatchContacts();
    // `alpha` 0..1: the fraction of a fixed step the frame's leftover time stands for.
    void InterpolatePoses(float alpha);

    // Null when the id is unknown or its object is gone.
    scene::GameObject* ObjectFromOwner(std::uint64_t owner) const;
    Collider* ColliderFromId(physics::ColliderId id) const;
    Rigidbody* RigidbodyFromBody(physics::BodyId id) const;

    // Queries see layer and pose changes made since the last step.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Nearest first, at most `maxHits`; the span is valid until the next query.
    std::span<const RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask = kDefaultRaycastLayers,
                                           QueryTriggers triggers = QueryTriggers::Collide, std::size_t maxHits = 64);
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                         std::uint32_t layerMask = kDefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> BoxCast(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                      const Vec3& direction, float maxDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the shape, by collider id; the span is valid until the next query.
    std::span<Collider* const> OverlapSphere(const Vec3& center, float radius,
                                             std::uint32_t layerMask = physics::kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    std::span<Collider* const> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                          std::uint32_t layerMask = physics::kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);

    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // Bookkeeping of the components (called by Collider and Rigidbody).
    void RegisterCollider(physics::ColliderId id, Collider& collider);
    void UnregisterCollider(physics::ColliderId id);
    void RegisterRigidbody(physics::BodyId id, Rigidbody& body);
    void UnregisterRigidbody(physics::BodyId id);
    void RetainOwner(const scene::GameObject& object);
    void ReleaseOwner(std::uint64_t owner);
    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    struct OwnerEntry {
        scene::ObjectHandle object;
        int references = 0;
    };

    void OnCollision(const physics::CollisionEvent& event);
    void OnTrigger(const physics::TriggerEvent& event);
    void CollectListeners(scene::GameObject& object);
    void CollectTargets(Collider& self);
    std::optional<RaycastHit> Resolve(const physics::QueryHit& hit) const;
    // A collider or body came or went on `object`: the next PrepareStep visits them all.
    void NoteMember(const scene::GameObject& object);
    physics::QueryFilter Filter(std::uint32_t layerMask, QueryTriggers triggers) const;
    std::span<Collider* const> ResolveOverlaps(std::size_t count);

    physics::PhysicsWorld world_;
    std::unordered_map<std::uint64_t, OwnerEntry> owners_;
    std::unordered_map<std::uint64_t, scene::ComponentHandle<Collider>> colliderById_;
    std::unordered_map<std::uint64_t, scene::ComponentHandle<Rigidbody>> bodyById_;
    // Registration order, so each step visits them the same way every run.
    std::vector<scene::ComponentHandle<Collider>> colliders_;
    std::vector<scene::ComponentHandle<Rigidbody>> rigidbodies_;
    // The scene whose pose and layer change count PrepareStep last synced at; with members
    // from several scenes it always syncs.
    const scene::SceneManager* objects_ = nullptr;
    bool severalScenes_ = false;
    bool synced_ = false;
    std::uint64_t syncedAtChange_ = 0;
    std::vector<scene::ComponentHandle<scene::Component>> listenerScratch_;
    std::vector<physics::QueryHit> queryScratch_;
    std::vector<physics::OverlapHit> overlapScratch_;
    std::vector<RaycastHit> hitScratch_;
    std::vector<Collider*> overlapColliders_;
    Connection collisionConnection_;
    Connection triggerConnection_;
};

}  // namespace engine::world
