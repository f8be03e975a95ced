#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"

namespace gameplay::camera {

// Registers the scene's camera (CameraModel over the camera view object). Designer field
// "cameraView": the path of the camera rig's object; without it, the first object below
// the installer, else in the scene, that carries an OrbitCamera.
class CameraInstaller : public core::scopes::BaseInstaller {
public:
    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    std::string cameraViewPath_;
};

}  // namespace gameplay::camera
