/*
 * Stores each new value before raising its event, so a listener that reads the model from inside
 * the callback already sees the new state. Setting an equal value raises the event again.
 */
#include "modes/sumo/SumoModel.h"

#include "engine/scene/GameObject.h"
#include "modes/sumo/SafeZoneView.h"

namespace modes::sumo {

void SumoModel::SetRoundState(SumoRoundState state) {
    roundState_ = state;
    StateChanged(state);
}

void SumoModel::SetCurrentRound(int round) {
    currentRound_ = round;
    RoundChanged(round);
}

void SumoModel::SetLastSafeZonePoint(std::size_t point) {
    lastSafeZonePoint_ = point;
    SafeZoneChanged(point);
}

engine::Vec3 SumoModel::SafeZoneCenter() const { return safeZone_.GetGameObject().GetTransform().Position(); }

}  // namespace modes::sumo
