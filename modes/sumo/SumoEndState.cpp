/*
 * Appends five floats in a fixed order to the caller's list, leaving what is already there
 * untouched.
 */
#include "modes/sumo/SumoEndState.h"

#include "engine/scene/GameObject.h"
#include "modes/sumo/SafeZoneView.h"

namespace modes::sumo {

void SumoEndState::AppendEndState(std::vector<float>& values) const {
    values.push_back(static_cast<float>(model_->RoundState()));
    values.push_back(static_cast<float>(model_->CurrentRound()));
    const engine::scene::Transform& zone = model_->SafeZone().GetGameObject().GetTransform();
    const engine::Vec3 position = zone.Position();
    values.push_back(position.x);
    values.push_back(position.z);
    // One axis is enough: a round start gives x, y and z the same scale.
    values.push_back(zone.LocalScale().x);
}

}  // namespace modes::sumo
