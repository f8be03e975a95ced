/*
 * Reads the aim ray from the match camera's transform at each call; without a camera model or a
 * live camera object it returns false and leaves both outputs untouched.
 */
#include "gameplay/abilities/CameraShootingAim.h"

#include "engine/scene/GameObject.h"

namespace gameplay::abilities {

bool CameraShootingAim::AimRay(engine::Vec3& origin, engine::Vec3& forward) const {
    engine::scene::GameObject* camera = camera_ ? camera_->CameraView().Get() : nullptr;
    if (camera == nullptr) return false;
    origin = camera->GetTransform().Position();
    forward = camera->GetTransform().Forward();
    return true;
}

}  // namespace gameplay::abilities
