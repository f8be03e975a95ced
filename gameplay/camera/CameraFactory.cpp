/*
 * Instantiates the stored template on each call and hands back a handle rather than the raw
 * pointer.
 */
#include "gameplay/camera/CameraFactory.h"

#include "engine/scene/SceneManager.h"

namespace gameplay::camera {

engine::scene::ObjectHandle CameraFactory::Create() const {
    engine::scene::GameObject* rig = scene_.Instantiate(cameraTemplate_);
    return rig ? rig->Handle() : engine::scene::ObjectHandle();
}

}  // namespace gameplay::camera
