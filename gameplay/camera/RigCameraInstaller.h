#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"

namespace gameplay::camera {

// Registers the match camera's logic: CameraFactory over the camera template, the
// OrbitCameraController and its RigCameraEntryPoint. The controller follows the scene's
// ICameraTargetProvider when one is registered, else the core's PlayerModel through
// PlayerCameraTarget. Designer field "cameraTemplate" (default "orbit_camera_rig").
class RigCameraInstaller : public core::scopes::BaseInstaller {
public:
    static constexpr const char* kDefaultCameraTemplate = "orbit_camera_rig";

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

    // The same registrations for code that builds a scope without the component.
    static void Install(engine::di::ContainerBuilder& builder, engine::scene::SceneManager* scene,
                        std::string cameraTemplate);

private:
    std::string cameraTemplate_ = kDefaultCameraTemplate;
};

}  // namespace gameplay::camera
