/*
 * Bursts a brick sign when a car enters its trigger. Awake gathers the child bodies and gives each
 * a random vector; OnEnable connects the Enter contact, and the first one runs Burst, which frees
 * and flings the bricks, turns the trigger off and slows the car. The brick and random vector
 * lists run in parallel, so they must be filled together. The triggered flag is never reset here,
 * so enabling the component again does not rearm the sign.
 */
#include "gameplay/abilities/LetterTrigger.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/Rigidbody.h"
#include "gameplay/abilities/CarStopTrigger.h"

namespace gameplay::abilities {

void LetterTrigger::ReadFields(const nlohmann::json& fields) {
    vehicles_.ReadFields(fields);
}

void LetterTrigger::Awake() {
    bricks_ = GetComponentsInChildren<engine::world::Rigidbody>(true);
    torques_.clear();
    for (std::size_t i = 0; i < bricks_.size(); ++i) {
        // A random point of the unit ball, scaled up.
        engine::Vec3 p;
        // Points of the cube outside the ball are drawn again, for example (1, 1, 1) with squared
        // length 3; scaling a cube point instead would favour the corners.
        do {
            p = {random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
        } while (p.SqrLength() > 1.0f);
        torques_.push_back(p * 100.0f);
    }
}

void LetterTrigger::OnEnable() {
    triggers_ = vehicles_.Connect(*services_, *this, engine::physics::ContactPhase::Enter,
                                  [this](engine::physics::PhysicsWorld&, engine::scene::GameObject& car,
                                         engine::physics::BodyId body) {
                                      if (!triggered_) Burst(car, body);
                                  });
}

void LetterTrigger::Burst(engine::scene::GameObject& car, engine::physics::BodyId carBody) {
    triggered_ = true;
    engine::physics::PhysicsWorld& world = services_->Physics()->World();
    // No body on the car: no push from it and no slow-down.
    const float speed = carBody.IsNull() ? 0.0f : world.LinearVelocity(carBody).Length();
    const float c = 0.5f * speed;
    const engine::Vec3 from = car.GetTransform().Position();
    for (std::size_t i = 0; i < bricks_.size(); ++i) {
        engine::world::Rigidbody* brick = bricks_[i];
        // This must come before the forces, since a kinematic body does not respond to them.
        brick->SetIsKinematic(false);
        engine::Vec3 away = brick->GetTransform().Position() - from;
        const float length = away.Length();
        // A brick at the car's own position has no direction, so it gets no push away instead of a
        // division by zero.
        away = length > 1e-5f ? away * (1.0f / length) : engine::Vec3{};
        // At 20 m/s c is 10, so the brick gains 10 m/s away from the car plus a random part of up
        // to 100 * 0.04 = 4. That part does not depend on speed, so bricks scatter even when c is
        // 0, but they get no spin.
        brick->AddForce(away * c + torques_[i] * 0.04f, engine::physics::ForceMode::VelocityChange);
        brick->AddRelativeTorque(torques_[i] * c, engine::physics::ForceMode::VelocityChange);
    }
    if (auto* trigger = GetComponent<engine::world::Collider>()) trigger->SetEnabled(false);
    if (!carBody.IsNull()) CarStopTrigger::SlowDown(world, carBody, &car, kCarSlowDown);
}

}  // namespace gameplay::abilities
