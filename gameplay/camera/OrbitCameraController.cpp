/*
 * Feeds the look input and a smoothed zoom into the scene's OrbitCamera each tick, and reacts to
 * target, pause and match state events in between. Both paths first ask Orbit() for the camera and
 * do nothing while there is none. The start rotation is given once, when a live target is first
 * found; until then a target event repeats the whole start sequence, and afterwards it only swaps
 * the target.
 */
#include "gameplay/camera/OrbitCameraController.h"

#include <algorithm>

#include "engine/loop/Clock.h"
#include "engine/scene/GameObject.h"

namespace gameplay::camera {

using core::state::MatchState;

OrbitCameraController::OrbitCameraController(std::shared_ptr<core::config::ControlsConfig> controlsConfig,
                                             std::shared_ptr<core::participants::CameraModel> cameraModel,
                                             std::shared_ptr<ICameraTargetProvider> playerModel,
                                             std::shared_ptr<core::state::MatchStateModel> matchStateModel,
                                             std::shared_ptr<input::InputProviderModel> inputModel,
                                             std::shared_ptr<core::gametime::PauseModel> pauseModel,
                                             std::shared_ptr<engine::Clock> clock)
    : controlsConfig_(std::move(controlsConfig)),
      cameraModel_(std::move(cameraModel)),
      playerModel_(std::move(playerModel)),
      matchStateModel_(std::move(matchStateModel)),
      inputModel_(std::move(inputModel)),
      pauseModel_(std::move(pauseModel)),
      clock_(std::move(clock)) {
    // These three models are optional: a null one just leaves its event unconnected. The handlers
    // capture this, so the connections are kept in connections_ for Dispose to cut.
    if (playerModel_) connections_ += playerModel_->TargetChanged().Connect([this] { OnTargetChanged(); });
    if (matchStateModel_) connections_ += matchStateModel_->MatchStateChanged.Connect([this](MatchState) { ApplyEnabled(); });
    if (pauseModel_) connections_ += pauseModel_->PauseSwitch.Connect([this](bool) { ApplyEnabled(); });
}

OrbitCamera* OrbitCameraController::Orbit() const {
    // The lookup through the camera view runs only when the cached handle yields nothing. A miss
    // stores an empty handle, so the next call searches again.
    if (OrbitCamera* orbit = orbit_.Get()) return orbit;
    engine::scene::GameObject* view = cameraModel_ ? cameraModel_->CameraView().Get() : nullptr;
    OrbitCamera* found = view ? view->GetComponentInChildren<OrbitCamera>(true) : nullptr;
    orbit_ = found ? found->HandleAs<OrbitCamera>() : engine::scene::ComponentHandle<OrbitCamera>();
    return found;
}

void OrbitCameraController::PostInitialize() {
    OrbitCamera* orbit = Orbit();
    if (!orbit || !playerModel_) return;
    engine::scene::ObjectHandle target = playerModel_->CameraTarget();
    // No car yet: the first target that arrives gets the start rotation instead.
    if (!target.IsAlive()) return;
    orbit->SetTarget(target);
    orbit->SetEnabled(false);
    orbit->InitializeRotation(kStartPitch, playerModel_->TargetHeading());
    orbit->SetEnabled(true);
    rotationInitialized_ = true;
    // The enable above ignores pause and results, so the real state is applied last.
    ApplyEnabled();
}

void OrbitCameraController::OnTargetChanged() {
    OrbitCamera* orbit = Orbit();
    if (!orbit) return;
    // Once the start rotation is done, a new target leaves the angles the player has chosen alone.
    if (!rotationInitialized_) {
        PostInitialize();
        return;
    }
    orbit->SetTarget(playerModel_->CameraTarget());
}

void OrbitCameraController::ApplyEnabled() {
    OrbitCamera* orbit = Orbit();
    if (!orbit) return;
    // Both conditions are read afresh instead of using the event's argument, so ending a pause on
    // the results screen does not start the camera again.
    const bool paused = pauseModel_ && pauseModel_->Paused();
    const bool results = matchStateModel_ && matchStateModel_->State() == MatchState::MatchResults;
    orbit->SetEnabled(!paused && !results);
}

void OrbitCameraController::Tick() {
    OrbitCamera* orbit = Orbit();
    if (!orbit || !inputModel_) return;
    const float deltaTime = clock_->DeltaTime();
    UpdateLook(*orbit, deltaTime);
    UpdateZoom(*orbit, deltaTime);
}

void OrbitCameraController::UpdateLook(OrbitCamera& orbit, float deltaTime) {
    const engine::Vec2 look = inputModel_->LookDelta();
    const float sensitivity = controlsConfig_->Sensitivity;
    if (inputModel_->IsMobileInput) {
        orbit.LockAlignment = inputModel_->IsLookTouchInProgress;
        // Touch deltas are not scaled by the frame time: a look of 10 at sensitivity 2 gives 20,
        // while the mouse branch gives 0.4 at 0.02 s.
        orbit.InputX = look.x * sensitivity;
        orbit.InputY = -look.y * sensitivity;
    } else {
        // Mouse deltas are per frame: scaled by the frame time, so nothing turns at time scale 0.
        orbit.InputX = look.x * sensitivity * deltaTime;
        orbit.InputY = -look.y * sensitivity * deltaTime;
    }
}

void OrbitCameraController::UpdateZoom(OrbitCamera& orbit, float deltaTime) {
    const core::config::ControlsConfig& controls = *controlsConfig_;
    // The slider gives an absolute zoom, the wheel steps relative to the last one.
    float target = inputModel_->IsMobileInput ? inputModel_->ZoomInput()
                                              : targetZoom_ - inputModel_->ZoomInput() * controls.ZoomSensitivity;
    // std::clamp needs low <= high, so a MaxZoom below MinZoom is raised to it: 2 and 1 give a
    // fixed zoom of 2.
    target = std::clamp(target, controls.MinZoom, std::max(controls.MinZoom, controls.MaxZoom));
    // Stored after clamping, so wheel steps past a limit do not pile up and have to be undone.
    targetZoom_ = target;
    // Covers a share of the gap per frame: from 1 towards 2 with smoothness 10 and 0.02 s it goes
    // to 1.2, then 1.36. The cap of 1 keeps a long frame from overshooting.
    zoom_ += (target - zoom_) * std::clamp(controls.ZoomSmoothness * deltaTime, 0.0f, 1.0f);
    orbit.SetDistanceMultiplier(zoom_);
}

}  // namespace gameplay::camera
