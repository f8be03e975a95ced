#pragma once

#include <memory>

#include "core/participants/BasePlayerModel.h"
#include "gameplay/abilities/IShootingCamera.h"

namespace gameplay::abilities {

// The match camera's position and look, from the camera object of the camera model.
class CameraShootingAim final : public IShootingCamera {
public:
    explicit CameraShootingAim(std::shared_ptr<core::participants::CameraModel> camera) : camera_(std::move(camera)) {}
    bool AimRay(engine::Vec3& origin, engine::Vec3& forward) const override;

private:
    std::shared_ptr<core::participants::CameraModel> camera_;
};

}  // namespace gameplay::abilities
