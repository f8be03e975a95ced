#pragma once

#include <memory>

#include "core/participants/BasePlayerModel.h"
#include "engine/events/Connection.h"
#include "gameplay/camera/ICameraTargetProvider.h"

namespace gameplay::camera {

// The camera target of the core's PlayerModel: the child "CameraOrbit" of the player's car
// object (the car itself when it has no anchor). Re-raises the model's player created and
// updated events as TargetChanged.
class PlayerCameraTarget : public ICameraTargetProvider {
public:
    static constexpr const char* kAnchorName = "CameraOrbit";

    explicit PlayerCameraTarget(std::shared_ptr<core::participants::PlayerModel> playerModel);

    engine::scene::ObjectHandle CameraTarget() const override;
    float TargetHeading() const override;
    engine::Event<>& TargetChanged() override { return targetChanged_; }

private:
    std::shared_ptr<core::participants::PlayerModel> playerModel_;
    engine::Event<> targetChanged_;
    engine::ConnectionList connections_;
};

}  // namespace gameplay::camera
