/*
 * Moves one mine and handles what it touches. FixedTick pushes the body along the heading, while
 * the trigger calls OnTriggerEnter, which either changes that heading or deals a hit. The heading
 * is the only link between the two, so a bounce takes effect on the next physics step.
 */
#include "modes/minearena/MineController.h"

#include "engine/scene/GameObject.h"
#include "engine/world/Rigidbody.h"
#include "modes/minearena/DamagingHit.h"

namespace modes::minearena {

MineController::MineController(MineArenaView& arena, core::modeservices::DamagingObjectView& mine,
                               const MineArenaGameModeConfig& config, std::shared_ptr<core::gametime::GameTimeModel> time,
                               core::utilities::RandomSource& random)
    : arena_(arena), mine_(mine), config_(config), time_(std::move(time)), random_(random), speed_(config.BaseMineSpeed) {
    const engine::Vec2 start = random_.InsideUnitCircle();
    heading_ = SafeNormalized({start.x, 0.0f, start.y});
    triggerEnter_ = mine_.TriggerEnter.Connect([this](engine::scene::GameObject& other) { OnTriggerEnter(other); });
}

void MineController::FixedTick() {
    engine::world::Rigidbody* body = mine_.Body();
    // Without a physics body there is nothing to move, so the step is skipped.
    if (body == nullptr || !body->HasBody()) return;
    // The scaled physics step, so the mines' speed does not depend on the frame rate.
    const float step = time_ ? time_->FixedDeltaTime() : 0.0f;
    // At speed 10 and a step of 0.02 s the mine moves 0.2 units.
    body->MovePosition(body->Position() + heading_ * (speed_ * step));
    const float k = config_.MineRotationSpeed * step;
    body->MoveRotation(body->Rotation() * engine::Quat::Euler(k, k, k));
}

void MineController::OnTriggerEnter(engine::scene::GameObject& other) {
    const engine::Vec3 mine = mine_.GetGameObject().GetTransform().Position();
    if (other.CompareTag("Level")) {
        engine::Vec3 toCentre = arena_.Center() - mine;
        toCentre.y = 0.0f;
        const float angle = random_.Range(-config_.BounceAngle, config_.BounceAngle);
        // An angle of 0 sends the mine straight at the centre; with BounceAngle 60 it may leave up
        // to 60 degrees to either side.
        heading_ = engine::Quat::AngleAxis(angle, engine::Vec3::Up()) * SafeNormalized(toCentre);
        return;
    }
    engine::Vec3 away = other.GetTransform().Position() - mine;
    away.y = 0.0f;
    // The source is null if SetSelf was not called or the owner has let go of this mine.
    HitCar(other, config_.MineDamage, SafeNormalized(away) * config_.MineKnockbackForce, self_.lock());
}

}  // namespace modes::minearena
