#pragma once

#include <string>

#include "engine/scene/ObjectHandle.h"

namespace engine::scene {
class SceneManager;
}

namespace gameplay::camera {

// Makes a new camera rig from the mode's camera template.
class CameraFactory {
public:
    CameraFactory(engine::scene::SceneManager& scene, std::string cameraTemplate)
        : scene_(scene), cameraTemplate_(std::move(cameraTemplate)) {}

    // Empty when the template is missing or broken (logged by the scene).
    engine::scene::ObjectHandle Create() const;
    const std::string& CameraTemplate() const { return cameraTemplate_; }

private:
    engine::scene::SceneManager& scene_;
    std::string cameraTemplate_;
};

}  // namespace gameplay::camera
