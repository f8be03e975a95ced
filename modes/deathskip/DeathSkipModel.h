#pragma once

#include "core/modeservices/DamagingObjectView.h"
#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "modes/deathskip/DeathSkipState.h"

namespace modes::deathskip {

// The bar of one match: its view, its phase and its velocity (zero while it rests).
// SetState raises StateUpdated; the plain setter does not.
class DeathSkipModel {
public:
    // The view belongs to the scene and outlives the model.
    explicit DeathSkipModel(core::modeservices::DamagingObjectView& view) : view_(view) {}

    engine::Event<DeathSkipState> StateUpdated;

    core::modeservices::DamagingObjectView& View() const { return view_; }
    DeathSkipState State() const { return state_; }
    void SetStateQuietly(DeathSkipState state) { state_ = state; }
    void SetState(DeathSkipState state) {
        state_ = state;
        StateUpdated(state);
    }
    const engine::Vec3& Velocity() const { return velocity_; }
    void SetVelocity(const engine::Vec3& velocity) { velocity_ = velocity; }
    engine::Vec3 Position() const { return view_.GetGameObject().GetTransform().Position(); }

private:
    core::modeservices::DamagingObjectView& view_;
    DeathSkipState state_ = DeathSkipState::None;
    engine::Vec3 velocity_;
};

}  // namespace modes::deathskip
