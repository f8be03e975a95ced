/*
 * Answers target and heading queries from the player model's current view at every call, so no car
 * is cached here and a replaced one needs no reset.
 */
#include "gameplay/camera/PlayerCameraTarget.h"

#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"

namespace gameplay::camera {

PlayerCameraTarget::PlayerCameraTarget(std::shared_ptr<core::participants::PlayerModel> playerModel)
    : playerModel_(std::move(playerModel)) {
    // The participant is dropped on purpose: listeners only learn that something changed and query
    // again.
    auto raise = [this](const std::shared_ptr<core::participants::IGameParticipant>&) { targetChanged_(); };
    connections_ += playerModel_->PlayerCreated.Connect(raise);
    connections_ += playerModel_->PlayerUpdated.Connect(raise);
}

engine::scene::ObjectHandle PlayerCameraTarget::CameraTarget() const {
    engine::scene::ObjectHandle view = playerModel_->PlayerView();
    engine::scene::GameObject* car = view.Get();
    if (!car) return {};
    if (engine::scene::Transform* anchor = car->GetTransform().Find(kAnchorName)) return anchor->GetGameObject().Handle();
    return view;
}

float PlayerCameraTarget::TargetHeading() const {
    engine::scene::GameObject* car = playerModel_->PlayerView().Get();
    // Wraps the yaw into one turn, so -90 would become 270; without a car the heading is 0.
    return car ? engine::Repeat(car->GetTransform().EulerAngles().y, 360.0f) : 0.0f;
}

}  // namespace gameplay::camera
