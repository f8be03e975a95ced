/*
 * Removes a share of a rigid body's spin about one of its local axes by projecting the angular
 * velocity onto that axis and subtracting part of the result; spin about the other two axes stays.
 */
#include "gameplay/abilities/AngularVelocityReducer.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/world/Rigidbody.h"

namespace gameplay::abilities {

void AngularVelocityReducer::Start() {
    if (rb_ == nullptr) rb_ = GetComponent<engine::world::Rigidbody>();
}

void AngularVelocityReducer::cancelAngularSpeed_local_X(float amount) { Cancel(0, amount); }
void AngularVelocityReducer::cancelAngularSpeed_local_Y(float amount) { Cancel(1, amount); }
void AngularVelocityReducer::cancelAngularSpeed_local_Z(float amount) { Cancel(2, amount); }

void AngularVelocityReducer::Cancel(int axis, float amount) {
    // Looked up again here because a call can come before Start has run or before the body was
    // added.
    if (rb_ == nullptr) rb_ = GetComponent<engine::world::Rigidbody>();
    if (rb_ == nullptr) {
        spdlog::error("AngularVelocityReducer on '{}': no rigid body assigned or found", GetGameObject().Path());
        return;
    }
    const engine::scene::Transform& transform = rb_->GetTransform();
    const engine::Vec3 a = axis == 0 ? transform.Right() : axis == 1 ? transform.Up() : transform.Forward();
    const float length = a.SqrLength();
    if (length < std::numeric_limits<float>::min()) return;
    // Clamping keeps an amount above 1 from reversing the spin and a negative one from adding to
    // it.
    const float p = std::clamp(amount, 0.0f, 1.0f);
    const engine::Vec3 omega = rb_->AngularVelocity();
    // Dividing by the squared length lets the axis have any length. Spin (0, 4, 3) has (0, 4, 0)
    // along up (0, 1, 0); amount 0.25 removes 1 and leaves (0, 3, 3).
    const engine::Vec3 along = a * (engine::Dot(omega, a) / length);
    rb_->SetAngularVelocity(omega - along * p);
}

}  // namespace gameplay::abilities
