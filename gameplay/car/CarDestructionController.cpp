/*
 * Wears and knocks panels off a car hull, blows the hull up and clears the debris away. Damage
 * arrives through TakeHit and contact impulses through OnCollision, the latter only after
 * ListenToCollisions; both use HitSide to choose which panels are affected. DestroyCar sets
 * destroyed_, which shuts out further hits until CancelDestruction restores the car. Tick has to
 * be called regularly, as it runs the two hide timers, where a negative value means idle.
 */
#include "gameplay/car/CarDestructionController.h"

#include <algorithm>

#include "core/utilities/MathService.h"

namespace gameplay::car {

using core::utilities::Direction;
using engine::Vec3;
using engine::physics::BodyId;
using engine::physics::ForceMode;

CarDestructionController::CarDestructionController(engine::physics::PhysicsWorld& world, BodyId hull,
                                                   CarDestructionConfig config, float maxHealth, std::uint32_t seed)
    : world_(&world), hull_(hull), config_(std::move(config)), maxHealth_(maxHealth), random_(seed) {
    // Throws std::invalid_argument for bad values before any panel is created.
    config_.Validate();
    panels_.reserve(config_.Panels.size());
    for (const BreakablePanelConfig& panel : config_.Panels) panels_.push_back(Panel{panel, 0.0f, false, nullptr});
}

CarDestructionController::~CarDestructionController() {
    // The handler captures this, so it is cut before the panels are torn down.
    collisions_.Disconnect();
    for (Panel& panel : panels_) RemovePanelBody(panel);
}

void CarDestructionController::ListenToCollisions() {
    collisions_ = world_->Collisions().Connect([this](const engine::physics::CollisionEvent& event) {
        if (event.phase != engine::physics::ContactPhase::Enter) return;
        // Each side of a pair gets its own event with the impulse on that side.
        if (event.body == hull_) OnCollision(event.impulse);
    });
}

Direction CarDestructionController::HitSide(const Vec3& impulse) const {
    // An impulse shorter than 1e-4 has no usable direction. Otherwise it is negated, because it
    // pushes the hull away from the contact: a push backwards means a hit at the front.
    if (impulse.SqrLength() < 1e-8f) return Direction::None;
    const Vec3 forward = world_->Rotation(hull_).Forward();
    return core::utilities::MathService::GetRelativeDirection4(forward, (-impulse).Normalized());
}

void CarDestructionController::TakeHit(const Vec3& impulse, float damage) {
    if (destroyed_ || !(damage > 0.0f)) return;
    const Direction side = HitSide(impulse);
    if (side == Direction::None) return;
    // Damage wears the side's panels off in list order; what is left over goes to the next.
    float left = damage;
    bool broke = false;
    // With MaxHealth 100 and two front panels of share 0.25, a hit of 40 breaks the first at 25
    // and leaves 15 on the second; a later hit of 10 breaks that one too.
    for (Panel& panel : panels_) {
        if (panel.config.Side != side || panel.Detached()) continue;
        const float threshold = panel.config.HealthShare * maxHealth_;
        panel.damage += left;
        // Shares like 0.3 are not exact in float: a hair under the threshold counts as reaching it.
        if (panel.damage < threshold * (1.0f - 1e-5f)) break;
        left = panel.damage - threshold;
        BreakPanel(panel);
        broke = true;
    }
    // One timer serves all loose panels, so each break restarts it and they vanish together.
    if (broke) partHideTimer_ = config_.CarHideTime;
}

void CarDestructionController::OnCollision(const Vec3& impulse) {
    if (destroyed_) return;
    // Compares squares to save a root; an impulse exactly at the limit breaks nothing.
    if (!(impulse.SqrLength() > config_.PartBreakForce * config_.PartBreakForce)) return;
    const Direction side = HitSide(impulse);
    if (side == Direction::None) return;
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    for (Panel& panel : panels_) {
        if (panel.config.Side != side || panel.Detached()) continue;
        // Each panel gets its own draw, so one impact may take some panels of a side and leave
        // others.
        if (draw(random_) > config_.PartDestructionChance) continue;
        BreakPanel(panel);
    }
    partHideTimer_ = config_.CarHideTime;
}

void CarDestructionController::BreakPanel(Panel& panel) {
    const Vec3 hullPosition = world_->Position(hull_);
    const engine::Quat rotation = world_->Rotation(hull_);
    const Vec3 position = hullPosition + rotation * panel.config.LocalPosition;

    // Born held in place on the car, then broken loose by the explode.
    engine::physics::BodyDesc body;
    body.type = engine::physics::BodyType::Kinematic;
    body.mass = panel.config.Mass;
    body.position = position;
    body.rotation = rotation;
    const BodyId id = world_->CreateBody(body);
    engine::physics::ColliderDesc collider;
    collider.halfExtents = panel.config.HalfExtents;
    // The panel takes the layer of the hull's first collider, or 0 if the hull has none.
    const auto hullColliders = world_->Colliders(hull_);
    collider.layer = hullColliders.empty() ? 0 : world_->ColliderLayer(hullColliders.front());
    world_->AddCollider(id, collider);
    const Vec3 carried = world_->PointVelocity(hull_, position);

    // Stays set after the timer has removed the body, so a vanished panel cannot break again
    // before CancelDestruction.
    panel.detached = true;
    panel.view = std::make_unique<ExplodableView>(*world_, id);
    const Vec3 away = (position - hullPosition).Normalized();
    panel.view->Explode(away * config_.PartExplosionForce);
    // Leaves with the speed of the hull where it sat, plus its kick.
    world_->SetLinearVelocity(id, carried);
    PanelBroken(panel);
}

void CarDestructionController::RemovePanelBody(Panel& panel) {
    // The body may already be gone from the world, so it is checked first. Repeated calls do
    // nothing, which lets both timers and the destructor use this freely.
    if (panel.view && world_->IsAlive(panel.view->Body())) world_->RemoveBody(panel.view->Body());
    panel.view.reset();
}

void CarDestructionController::DestroyCar() {
    // Once per death: a second call before a revive changes nothing.
    if (destroyed_) return;
    // Set before anything is raised, so a handler that calls back with a hit or a second
    // DestroyCar is ignored.
    destroyed_ = true;
    for (Panel& panel : panels_) {
        if (!panel.Detached()) BreakPanel(panel);
    }

    const Vec3 center = world_->Position(hull_);
    if (effect_.burst) effect_.burst(center, config_.DestructionParticles);

    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Vec3 axis;
    // Redraws until the point lies inside the unit ball, since directions taken from the whole
    // cube would favour its corners: (0.9, 0.9, 0) has a squared length of 1.62 and is rejected.
    // Points too near the centre are rejected because they normalize poorly.
    do {
        axis = Vec3(unit(random_), unit(random_), unit(random_));
    } while (axis.SqrLength() > 1.0f || axis.SqrLength() < 1e-4f);
    world_->WakeUp(hull_);
    world_->AddForce(hull_, world_->Rotation(hull_).Up() * config_.ExplosionForce, ForceMode::Impulse);
    world_->AddTorque(hull_, axis.Normalized() * config_.ExplosionTorque, ForceMode::Impulse);
    Blast(center);

    ++explosions_;
    hideTimer_ = config_.CarHideTime;
    // Stops the panel timer, so the panels broken off earlier stay until the wreck is hidden.
    partHideTimer_ = -1.0f;
    Exploded();
}

void CarDestructionController::Blast(const Vec3& center) {
    // A radius or force of 0 turns the blast off.
    if (!(config_.BlastRadius > 0.0f) || !(config_.BlastForce > 0.0f)) return;
    // The hull is left out because it has already received its own impulse.
    const BodyId exclude[] = {hull_};
    engine::physics::QueryFilter filter;
    filter.hitTriggers = false;
    filter.excludeBodies = exclude;
    // More colliders than the buffer holds: only the first ones found are thrown.
    const std::size_t count = world_->OverlapSphere(center, config_.BlastRadius, overlaps_, filter);
    for (std::size_t i = 0; i < count; ++i) {
        const BodyId body = overlaps_[i].body;
        if (world_->Type(body) != engine::physics::BodyType::Dynamic) continue;
        // A body with several colliders is thrown once.
        const bool seen = std::any_of(overlaps_.begin(), overlaps_.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const engine::physics::OverlapHit& hit) { return hit.body == body; });
        if (seen) continue;
        world_->WakeUp(body);
        world_->AddExplosionForce(body, config_.BlastForce, center, config_.BlastRadius, 0.0f, ForceMode::Impulse);
    }
}

// Readies the car for a revive: panels count as attached and unworn again, and the hull is stopped
// so that the motion from the explosion does not carry over.
void CarDestructionController::CancelDestruction() {
    for (Panel& panel : panels_) {
        RemovePanelBody(panel);
        panel.detached = false;
        panel.damage = 0.0f;
    }
    if (effect_.stop) effect_.stop();
    world_->SetLinearVelocity(hull_, Vec3::Zero());
    world_->SetAngularVelocity(hull_, Vec3::Zero());
    destroyed_ = false;
    hideTimer_ = -1.0f;
    partHideTimer_ = -1.0f;
}

void CarDestructionController::Tick(float deltaTime) {
    // A timer started at 0 still counts as running, so a CarHideTime of 0 takes effect on the next
    // Tick.
    if (partHideTimer_ >= 0.0f) {
        partHideTimer_ -= deltaTime;
        if (partHideTimer_ <= 0.0f) {
            partHideTimer_ = -1.0f;
            for (Panel& panel : panels_) RemovePanelBody(panel);
        }
    }
    if (hideTimer_ >= 0.0f) {
        hideTimer_ -= deltaTime;
        if (hideTimer_ <= 0.0f) {
            // Reset before CarHidden is raised, so a handler that revives or destroys the car
            // again does not have its timer overwritten.
            hideTimer_ = -1.0f;
            for (Panel& panel : panels_) RemovePanelBody(panel);
            CarHidden();
        }
    }
}

}  // namespace gameplay::car
