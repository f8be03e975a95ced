#pragma once

#include <memory>

#include "core/config/ControlsConfig.h"
#include "core/gametime/PauseModel.h"
#include "core/participants/BasePlayerModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/camera/ICameraTargetProvider.h"
#include "gameplay/camera/OrbitCamera.h"
#include "gameplay/input/InputProviderModel.h"

namespace engine {
class Clock;
}

namespace gameplay::camera {

// Drives the scene camera's OrbitCamera in a match: follows the player's camera anchor,
// turns with the look input, zooms with smoothing, and freezes on the results and while
// paused.
class OrbitCameraController : public core::scopes::IController,
                              public engine::di::IPostInitializable,
                              public engine::di::ITickable,
                              public engine::di::IDisposable {
public:
    // Pitch of the camera at the start of a match, degrees.
    static constexpr float kStartPitch = 15.0f;

    OrbitCameraController(std::shared_ptr<core::config::ControlsConfig> controlsConfig,
                          std::shared_ptr<core::participants::CameraModel> cameraModel,
                          std::shared_ptr<ICameraTargetProvider> playerModel,
                          std::shared_ptr<core::state::MatchStateModel> matchStateModel,
                          std::shared_ptr<input::InputProviderModel> inputModel,
                          std::shared_ptr<core::gametime::PauseModel> pauseModel, std::shared_ptr<engine::Clock> clock);

    // Targets the player's anchor and starts the camera behind the car, 15 degrees up.
    void PostInitialize() override;
    // Look, then zoom.
    void Tick() override;
    void Dispose() override { connections_.Clear(); }

    float TargetZoom() const { return targetZoom_; }
    float Zoom() const { return zoom_; }
    OrbitCamera* Orbit() const;

private:
    void OnTargetChanged();
    void ApplyEnabled();
    void UpdateLook(OrbitCamera& orbit, float deltaTime);
    void UpdateZoom(OrbitCamera& orbit, float deltaTime);

    std::shared_ptr<core::config::ControlsConfig> controlsConfig_;
    std::shared_ptr<core::participants::CameraModel> cameraModel_;
    std::shared_ptr<ICameraTargetProvider> playerModel_;
    std::shared_ptr<core::state::MatchStateModel> matchStateModel_;
    std::shared_ptr<input::InputProviderModel> inputModel_;
    std::shared_ptr<core::gametime::PauseModel> pauseModel_;
    std::shared_ptr<engine::Clock> clock_;
    mutable engine::scene::ComponentHandle<OrbitCamera> orbit_;
    float targetZoom_ = 1.0f;
    float zoom_ = 1.0f;
    bool rotationInitialized_ = false;
    engine::ConnectionList connections_;
};

}  // namespace gameplay::camera
