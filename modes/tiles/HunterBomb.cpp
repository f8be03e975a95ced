/*
 * Runs one bomb through its states. Activate places it and hooks up its contact and timers, the
 * first contact starts the fuse, and the end of the fuse sets off the blast. The contact and fuse
 * handlers check the state they expect, so a repeated contact or a stray fuse end changes nothing.
 * Deactivate unhooks everything and leaves the bomb Inactive, the state the pool looks for, and
 * Activate can then start the next round.
 */
#include "modes/tiles/HunterBomb.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/Rigidbody.h"
#include "gameplay/car/IExplodable.h"

namespace modes::tiles {

namespace {

core::timers::OwnedTimer<core::timers::Timer> MakeTimer(core::timers::TimerFactory& timers, float seconds) {
    auto timer = timers.Create(seconds, true);
    timer->SetMaxTime(seconds);
    return timer;
}

// Looks on the collider's own object first, then on the object of the rigidbody it is attached to,
// so a hit on a child part still finds the explodable of the whole body. Null when neither has
// one.
gameplay::car::IExplodable* ExplodableOf(engine::world::Collider& collider) {
    if (auto* own = collider.GetGameObject().GetComponent<gameplay::car::IExplodable>()) return own;
    if (engine::world::Rigidbody* body = collider.AttachedRigidbody()) {
        return body->GetGameObject().GetComponent<gameplay::car::IExplodable>();
    }
    return nullptr;
}

}  // namespace

HunterBomb::HunterBomb(HunterBombView& view, const BombConfig& config, core::timers::TimerFactory& timers,
                       BombWorld world)
    : view_(&view),
      config_(config),
      world_(world),
      explosionTimer_(MakeTimer(timers, config.TimeBeforeExplosion)),
      explosionProcessTimer_(MakeTimer(timers, config.ExplosionConfig.ExplosionDuration)),
      lifetimeTimer_(MakeTimer(timers, config.BombLifetime)) {}

void HunterBomb::StopTimers() {
    if (explosionTimer_) explosionTimer_->Stop();
    if (explosionProcessTimer_) explosionProcessTimer_->Stop();
    if (lifetimeTimer_) lifetimeTimer_->Stop();
}

void HunterBomb::Activate(const engine::Vec3& position) {
    // A disposed bomb has given up its timers, which the code below uses without a check.
    if (disposed_) return;
    StopTimers();
    // Without this, a bomb activated twice in a row would handle each contact and each timer
    // twice.
    active_.Clear();
    state_ = BombState::Active;
    view_->GetTransform().SetPosition(position);
    view_->Activate();
    active_ += view_->CollisionEnter.Connect([this](const engine::world::Collision&) { OnCollision(); });
    active_ += explosionTimer_->TimerFinished.Connect([this] { OnFuseEnded(); });
    active_ += explosionProcessTimer_->TimerFinished.Connect([this] { Deactivate(); });
    active_ += lifetimeTimer_->TimerFinished.Connect([this] { Deactivate(); });
    // Only the lifetime runs from the drop. The fuse waits for a contact, so a bomb that touches
    // nothing still becomes Inactive in the end.
    lifetimeTimer_->Restart();
}

void HunterBomb::OnCollision() {
    // A bounce while the fuse burns does not start the fuse over.
    if (state_ != BombState::Active) return;
    state_ = BombState::FuseBurning;
    explosionTimer_->Restart();
}

void HunterBomb::OnFuseEnded() {
    if (state_ != BombState::FuseBurning) return;
    state_ = BombState::Exploding;
    Explode();
    explosionProcessTimer_->Restart();
}

void HunterBomb::Explode() {
    const engine::Vec3 position = view_->GetTransform().Position();
    const gameplay::abilities::ExplosionConfig& blast = config_.ExplosionConfig;
    std::size_t count = 0;
    if (world_.Physics != nullptr) {
        // The overlap's span lives until the next query; the pieces are kept in the bomb's
        // own buffer of 50, so a blast allocates nothing.
        const auto found = world_.Physics->OverlapSphere(position, blast.ExplosionRadius, blast.BreakableLayerMask,
                                                         engine::world::QueryTriggers::Ignore);
        // With 63 colliders found, count is 50 and the last 13 are left out of this blast.
        count = std::min(found.size(), colliders_.size());
        std::copy_n(found.begin(), count, colliders_.begin());
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Several colliders of one body lead to the same piece, so its Explode can be called more
        // than once in a blast. Colliders without an explodable are passed over.
        if (gameplay::car::IExplodable* piece = ExplodableOf(*colliders_[i])) {
            piece->Explode(blast.ExplosionForce, position, blast.ExplosionRadius);
        }
    }
    if (blast.DoesBreakNavMesh) {
        if (world_.NavMesh != nullptr) {
            world_.NavMesh->AddBoxObstacle(position, blast.NavMeshDestructionSize);
            spdlog::info("Bomb crater at ({:.1f}, {:.1f}): {} pieces broken, {} obstacles in the navmesh", position.x, position.z,
                         count, world_.NavMesh->ObstacleCount());
        }
        if (world_.Scene != nullptr && !blast.ObstacleTemplate.empty()) {
            if (engine::scene::GameObject* marker = world_.Scene->Instantiate(blast.ObstacleTemplate, position, engine::Quat::Identity())) {
                // The marker's scale is the same vector as the obstacle's size, so the two change
                // together.
                marker->GetTransform().SetLocalScale(blast.NavMeshDestructionSize);
            }
        }
    }
    view_->Explode();
    ++explodedCount_;
    // Listeners run last, when the obstacle is in the navmesh and the count is raised, so a path
    // searched from here already meets the crater.
    Exploded();
}

void HunterBomb::Deactivate() {
    state_ = BombState::Inactive;
    active_.Clear();
    StopTimers();
}

void HunterBomb::Dispose() {
    // The destructor calls this too, so a bomb disposed by hand passes here twice.
    if (disposed_) return;
    disposed_ = true;
    Deactivate();
    state_ = BombState::None;  // never handed out again
    explosionTimer_.Reset();
    explosionProcessTimer_.Reset();
    lifetimeTimer_.Reset();
}

}  // namespace modes::tiles
