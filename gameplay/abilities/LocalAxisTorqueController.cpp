/*
 * Turns a body about its own up axis while a key is held. Awake looks up the Rigidbody unless one
 * is already set, and each physics step applies the torque, or nothing without a body or keyboard.
 */
#include "gameplay/abilities/LocalAxisTorqueController.h"

#include <nlohmann/json.hpp>

#include "engine/input/Keyboard.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Rigidbody.h"

namespace gameplay::abilities {

void LocalAxisTorqueController::ReadFields(const nlohmann::json& fields) {
    if (fields.contains("torqueAmount")) torqueAmount = fields.at("torqueAmount").get<float>();
}

void LocalAxisTorqueController::Awake() {
    if (rb_ == nullptr) rb_ = GetComponent<engine::world::Rigidbody>();
}

void LocalAxisTorqueController::FixedUpdate() {
    if (rb_ == nullptr || keyboard_ == nullptr) return;
    const engine::Vec3 up = GetTransform().Up();
    // Left wins when both keys are held. Acceleration mode makes the turn independent of the
    // body's inertia.
    if (keyboard_->IsHeld(rotateLeftKey)) rb_->AddTorque(up * -torqueAmount, engine::physics::ForceMode::Acceleration);
    else if (keyboard_->IsHeld(rotateRightKey)) rb_->AddTorque(up * torqueAmount, engine::physics::ForceMode::Acceleration);
}

}  // namespace gameplay::abilities
