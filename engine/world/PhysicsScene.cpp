/*
 * Ties physics ids to scene components and carries data both ways between them. Colliders and
 * bodies register under their ids; a map per kind answers lookups, while a list per kind fixes the
 * order in which poses are pushed, pulled and interpolated. Contacts come back from the world as
 * events, are resolved through the maps and reach listeners by way of a shared scratch list.
 * Queries first push pending changes, then turn raw hits into components in reused buffers.
 * Everything is held by handle, so an entry whose component has died resolves to null.
 */
#include "engine/world/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsListener.h"
#include "engine/world/Rigidbody.h"

namespace engine::world {

PhysicsScene::PhysicsScene(physics::LayerMatrix layers) : world_(std::move(layers)) {
    // Both callbacks capture this, so the scene has to stay at one address while they are
    // connected. They run when the world raises its contacts, which DispatchContacts asks for.
    collisionConnection_ = world_.Collisions().Connect([this](const physics::CollisionEvent& e) { OnCollision(e); });
    triggerConnection_ = world_.Triggers().Connect([this](const physics::TriggerEvent& e) { OnTrigger(e); });
}

// Members are destroyed in reverse order of declaration, so the two connections go before the maps
// and the world their callbacks use.
PhysicsScene::~PhysicsScene() = default;

// The callbacks keep this and, for two of them, the loop by reference, so both must outlive the
// returned connections.
ConnectionList PhysicsScene::ConnectTo(FrameLoop& loop) {
    ConnectionList connections;
    connections += loop.Add(FramePhase::ForceFlush, [this] { PrepareStep(); });
    connections += loop.Add(FramePhase::PhysicsStep, [this, &loop] { StepAndSync(loop.GetClock().FixedDeltaTime()); });
    connections += loop.Add(FramePhase::ContactDispatch, [this] { DispatchContacts(); });
    connections += loop.Add(FramePhase::Tick, [this, &loop] {
        // The leftover time becomes a fraction of a step: 0.005 s left with a 0.02 s step gives
        // 0.25.
        InterpolatePoses(loop.Accumulator() / loop.GetClock().FixedDeltaTime());
    });
    return connections;
}

void PhysicsScene::PrepareStep() {
    // Queries call this too, many times a step: with nothing moved it has nothing to push.
    if (synced_ && !severalScenes_ && objects_ != nullptr && objects_->PoseAndLayerChanges() == syncedAtChange_) return;
    synced_ = true;
    // The count is taken before the pushes below, so a change made while they run differs from it
    // and the next call syncs again.
    syncedAtChange_ = objects_ != nullptr ? objects_->PoseAndLayerChanges() : 0;
    // Dead handles are dropped with std::erase_if, which keeps the survivors in registration
    // order.
    std::erase_if(rigidbodies_, [](const auto& h) { return !h; });
    std::erase_if(colliders_, [](const auto& h) { return !h; });
    for (const auto& handle : rigidbodies_) {
        if (Rigidbody* body = handle.Get()) body->PushPose();
    }
    for (const auto& handle : colliders_) {
        if (Collider* collider = handle.Get()) collider->SyncToPhysics();
    }
}

void PhysicsScene::StepAndSync(float dt) {
    world_.Step(dt);
    for (const auto& handle : rigidbodies_) {
        if (Rigidbody* body = handle.Get()) body->PullPose();
    }
}

void PhysicsScene::DispatchContacts() { world_.DispatchContacts(); }

void PhysicsScene::InterpolatePoses(float alpha) {
    // More than a whole step may be left over, for instance 0.03 s with a 0.02 s step gives 1.5;
    // clamping to 1 keeps the pose from running past the latest step.
    const float clamped = std::clamp(alpha, 0.0f, 1.0f);
    for (const auto& handle : rigidbodies_) {
        if (Rigidbody* body = handle.Get()) body->InterpolatePose(clamped);
    }
}

// Clearing synced_ is needed because a new member does not have to change the scene's pose and
// layer count. The first scene seen is the one whose count is compared. A member from another
// scene sets severalScenes_, which stays set and turns the shortcut in PrepareStep off, since one
// count cannot speak for two scenes.
void PhysicsScene::NoteMember(const scene::GameObject& object) {
    synced_ = false;
    if (objects_ == nullptr) {
        objects_ = &object.Scene();
    } else if (objects_ != &object.Scene()) {
        severalScenes_ = true;
    }
}

void PhysicsScene::RegisterCollider(physics::ColliderId id, Collider& collider) {
    NoteMember(collider.GetGameObject());
    auto handle = collider.HandleAs<Collider>();
    colliderById_[id.Key()] = handle;
    colliders_.push_back(handle);
}

void PhysicsScene::UnregisterCollider(physics::ColliderId id) {
    const auto it = colliderById_.find(id.Key());
    if (it == colliderById_.end()) return;
    synced_ = false;
    // The serial is copied out first because erasing the map entry invalidates the iterator. It
    // then finds the same component in the ordered list, and any dead handles are swept out in the
    // same pass.
    const std::uint64_t serial = it->second.Serial();
    colliderById_.erase(it);
    std::erase_if(colliders_, [serial](const auto& h) { return h.Serial() == serial || !h; });
}

void PhysicsScene::RegisterRigidbody(physics::BodyId id, Rigidbody& body) {
    NoteMember(body.GetGameObject());
    auto handle = body.HandleAs<Rigidbody>();
    bodyById_[id.Key()] = handle;
    rigidbodies_.push_back(handle);
}

void PhysicsScene::UnregisterRigidbody(physics::BodyId id) {
    const auto it = bodyById_.find(id.Key());
    if (it == bodyById_.end()) return;
    synced_ = false;
    const std::uint64_t serial = it->second.Serial();
    bodyById_.erase(it);
    std::erase_if(rigidbodies_, [serial](const auto& h) { return h.Serial() == serial || !h; });
}

// Counted because several components can share one object. With two colliders and a body on it the
// count reaches 3, and the entry goes at the third ReleaseOwner. A new entry starts at 0 before
// the increment.
void PhysicsScene::RetainOwner(const scene::GameObject& object) {
    OwnerEntry& entry = owners_[object.Serial()];
    entry.object = object.Handle();
    ++entry.references;
}

// Takes the serial rather than the object, so an owner can be released without a live object at
// hand. An unknown serial is ignored.
void PhysicsScene::ReleaseOwner(std::uint64_t owner) {
    const auto it = owners_.find(owner);
    if (it != owners_.end() && --it->second.references <= 0) owners_.erase(it);
}

scene::GameObject* PhysicsScene::ObjectFromOwner(std::uint64_t owner) const {
    const auto it = owners_.find(owner);
    return it == owners_.end() ? nullptr : it->second.object.Get();
}

// Null has two causes: the id was never registered or is already unregistered, or its entry is
// still there but the component behind the handle is gone.
Collider* PhysicsScene::ColliderFromId(physics::ColliderId id) const {
    const auto it = colliderById_.find(id.Key());
    return it == colliderById_.end() ? nullptr : it->second.Get();
}

Rigidbody* PhysicsScene::RigidbodyFromBody(physics::BodyId id) const {
    const auto it = bodyById_.find(id.Key());
    return it == bodyById_.end() ? nullptr : it->second.Get();
}

void PhysicsScene::CollectListeners(scene::GameObject& object) {
    for (const auto& component : object.Components()) {
        // PhysicsListener is not derived from Component, so dynamic_cast has to look across to the
        // component's other base. Components already marked for destruction are left out even
        // though they still exist.
        if (dynamic_cast<PhysicsListener*>(component.get()) != nullptr && component->IsActiveAndEnabled() &&
            !component->IsDestroyRequested()) {
            listenerScratch_.push_back(component->Handle());
        }
    }
}

// The collider's own object, then its body's object when that is another one.
void PhysicsScene::CollectTargets(Collider& self) {
    CollectListeners(self.GetGameObject());
    // The object comparison keeps a body on the collider's own object from adding the same
    // listeners twice, which would call each of them twice per event.
    if (Rigidbody* body = self.AttachedRigidbody(); body != nullptr && &body->GetGameObject() != &self.GetGameObject()) {
        CollectListeners(body->GetGameObject());
    }
}

void PhysicsScene::OnCollision(const physics::CollisionEvent& event) {
    Collider* self = ColliderFromId(event.collider);
    if (self == nullptr) return;
    Collider* other = ColliderFromId(event.otherCollider);
    Collision collision;
    collision.collider = other;
    // The other collider may be gone by now, as when it was destroyed while touching. The owner
    // and body ids in the event can then still name the object and the body, so listeners have to
    // expect a null collider.
    collision.gameObject = other != nullptr ? &other->GetGameObject() : ObjectFromOwner(event.otherOwner);
    collision.rigidbody = other != nullptr ? other->AttachedRigidbody() : RigidbodyFromBody(event.otherBody);
    collision.relativeVelocity = event.relativeVelocity;
    collision.impulse = event.impulse;
    collision.contacts = event.points;

    // Listeners may add or destroy components while being called, so they are reached
    // through handles collected first; the range is this call's own (nested raises append).
    const std::size_t begin = listenerScratch_.size();
    CollectTargets(*self);
    const std::size_t end = listenerScratch_.size();
    // Indexing is deliberate: a nested event can grow the vector and move its storage, which would
    // invalidate iterators.
    for (std::size_t i = begin; i < end; ++i) {
        auto* listener = dynamic_cast<PhysicsListener*>(listenerScratch_[i].Get());
        if (listener == nullptr) continue;
        switch (event.phase) {
            case physics::ContactPhase::Enter: listener->OnCollisionEnter(collision); break;
            case physics::ContactPhase::Stay: listener->OnCollisionStay(collision); break;
            case physics::ContactPhase::Exit: listener->OnCollisionExit(collision); break;
        }
    }
    // Cuts the list back to where this call found it. If an outer event holds entries 0 to 2, a
    // nested one adds its own from 3 on and resizes to 3, leaving the outer range intact.
    listenerScratch_.resize(begin);
}

void PhysicsScene::OnTrigger(const physics::TriggerEvent& event) {
    Collider* self = ColliderFromId(event.collider);
    if (self == nullptr) return;
    // A copy of the handle is kept instead of a pointer or iterator, since a listener may
    // unregister the other collider and erase its map entry during the loop.
    const auto otherHandle = [&]() -> scene::ComponentHandle<Collider> {
        const auto it = colliderById_.find(event.otherCollider.Key());
        return it == colliderById_.end() ? scene::ComponentHandle<Collider>{} : it->second;
    }();
    // Trigger callbacks take the other collider by reference, so without a live one there is
    // nothing to pass and the event is dropped.
    if (!otherHandle) return;

    const std::size_t begin = listenerScratch_.size();
    CollectTargets(*self);
    const std::size_t end = listenerScratch_.size();
    for (std::size_t i = begin; i < end; ++i) {
        auto* listener = dynamic_cast<PhysicsListener*>(listenerScratch_[i].Get());
        // Looked up anew for each listener, because the previous one may have destroyed the other
        // collider; the remaining listeners are then skipped.
        Collider* other = otherHandle.Get();
        if (listener == nullptr || other == nullptr) continue;
        switch (event.phase) {
            case physics::ContactPhase::Enter: listener->OnTriggerEnter(*other); break;
            case physics::ContactPhase::Stay: listener->OnTriggerStay(*other); break;
            case physics::ContactPhase::Exit: listener->OnTriggerExit(*other); break;
        }
    }
    listenerScratch_.resize(begin);
}

physics::QueryFilter PhysicsScene::Filter(std::uint32_t layerMask, QueryTriggers triggers) const {
    physics::QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggers::Collide;
    return filter;
}

// Gives nullopt when the collider's component is gone, so a returned hit has its collider and
// gameObject set; rigidbody may still be null.
std::optional<RaycastHit> PhysicsScene::Resolve(const physics::QueryHit& hit) const {
    Collider* collider = ColliderFromId(hit.collider);
    if (collider == nullptr) return std::nullopt;
    RaycastHit out;
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.collider = collider;
    out.rigidbody = collider->AttachedRigidbody();
    out.gameObject = &collider->GetGameObject();
    return out;
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    // The default distance is infinity, which is replaced by a finite length of 1.0e6 before it
    // reaches the world.
    const float distance = std::isfinite(maxDistance) ? maxDistance : 1.0e6f;
    // The nearest hit may belong to a collider whose component is gone; look past it.
    const std::span<const RaycastHit> hits = RaycastAll(origin, direction, distance, layerMask, triggers, 8);
    if (hits.empty()) return std::nullopt;
    // Returned by value, so the result outlives the scratch buffer. The call still overwrites the
    // span of an earlier RaycastAll.
    return hits.front();
}

std::span<const RaycastHit> PhysicsScene::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                     std::uint32_t layerMask, QueryTriggers triggers,
                                                     std::size_t maxHits) {
    PrepareStep();
    // The buffer's size is the limit the world sees. Hits that do not resolve are dropped without
    // replacement: with maxHits 8, eight raw hits and two dead colliders, six come back.
    queryScratch_.resize(maxHits);
    const std::size_t count = world_.RaycastAll(origin, direction, std::isfinite(maxDistance) ? maxDistance : 1.0e6f,
                                                queryScratch_, Filter(layerMask, triggers));
    hitScratch_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto hit = Resolve(queryScratch_[i])) hitScratch_.push_back(*hit);
    }
    return hitScratch_;
}

std::optional<RaycastHit> PhysicsScene::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    PrepareStep();
    const auto hit = world_.SphereCast(origin, radius, direction, maxDistance, Filter(layerMask, triggers));
    return hit ? Resolve(*hit) : std::nullopt;
}

std::optional<RaycastHit> PhysicsScene::BoxCast(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    PrepareStep();
    const auto hit =
        world_.BoxCast(center, halfExtents, rotation, direction, maxDistance, Filter(layerMask, triggers));
    return hit ? Resolve(*hit) : std::nullopt;
}

// Reads the first `count` entries that the overlap query just wrote to overlapScratch_ and keeps
// their order, leaving out colliders that no longer resolve.
std::span<Collider* const> PhysicsScene::ResolveOverlaps(std::size_t count) {
    overlapColliders_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (Collider* collider = ColliderFromId(overlapScratch_[i].collider)) overlapColliders_.push_back(collider);
    }
    return overlapColliders_;
}

std::span<Collider* const> PhysicsScene::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                                       QueryTriggers triggers) {
    PrepareStep();
    // At most 256 overlaps are gathered per query; the buffer keeps its storage between calls.
    overlapScratch_.resize(256);
    return ResolveOverlaps(world_.OverlapSphere(center, radius, overlapScratch_, Filter(layerMask, triggers)));
}

std::span<Collider* const> PhysicsScene::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                    std::uint32_t layerMask, QueryTriggers triggers) {
    PrepareStep();
    overlapScratch_.resize(256);
    return ResolveOverlaps(
        world_.OverlapBox(center, halfExtents, rotation, overlapScratch_, Filter(layerMask, triggers)));
}

int PhysicsScene::NameToLayer(std::string_view name) const {
    const auto layer = world_.Layers().LayerFromName(name);
    return layer ? *layer : -1;
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!physics::LayerMatrix::IsValidLayer(a) || !physics::LayerMatrix::IsValidLayer(b)) {
        spdlog::warn("IgnoreLayerCollision: layers {} and {} must be 0..31", a, b);
        return;
    }
    // The matrix is edited as a copy and handed back whole through SetLayerMatrix. The flag is
    // inverted on the way, since the matrix stores which layers collide: ignore = true writes
    // false for the pair.
    physics::LayerMatrix layers = world_.Layers();
    layers.SetCollides(a, b, !ignore);
    world_.SetLayerMatrix(layers);
}

}  // namespace engine::world
