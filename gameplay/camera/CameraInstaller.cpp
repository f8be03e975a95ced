/*
 * Finds the scene object that acts as the camera and registers a CameraModel with its handle in
 * the container. The search runs in Inject and uses the path stored by ReadFields, so the fields
 * have to be read first.
 */
#include "gameplay/camera/CameraInstaller.h"

#include <memory>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/participants/BasePlayerModel.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/camera/OrbitCamera.h"

namespace gameplay::camera {

namespace {

engine::scene::GameObject* FindCameraView(const engine::scene::Component& installer, const std::string& path) {
    // A configured path is final: if it finds nothing, the OrbitCamera search below is not tried.
    if (!path.empty()) return installer.Scene().Find(path, true);
    if (auto* orbit = installer.GetComponentInChildren<OrbitCamera>(true)) return &orbit->GetGameObject();
    for (engine::scene::GameObject* root : installer.Scene().RootObjects()) {
        if (auto* orbit = root->GetComponentInChildren<OrbitCamera>(true)) return &orbit->GetGameObject();
    }
    return nullptr;
}

}  // namespace

void CameraInstaller::ReadFields(const nlohmann::json& fields) {
    cameraViewPath_ = fields.value("cameraView", std::string());
}

void CameraInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    engine::scene::GameObject* view = FindCameraView(*this, cameraViewPath_);
    if (!view) {
        spdlog::error("CameraInstaller on {}: no camera view '{}' in the scene", GetGameObject().Path(), cameraViewPath_);
    }
    // The model is registered even without a view, around an empty handle, so code that uses it
    // has to check the handle.
    builder.RegisterInstance(
        std::make_shared<core::participants::CameraModel>(view ? view->Handle() : engine::scene::ObjectHandle()));
}

}  // namespace gameplay::camera
