/*
 * Drives the drive test's car through the match's input and camera code. The constructor builds a
 * scene object that mirrors the simulated car, gives it an anchor child for the camera to orbit,
 * and hooks Tick to the host's frame. Data then flows one way in each tick: keyboard controller to
 * shared input model, model to the drive test, simulated pose to the scene object, and last the
 * camera. Scene objects are held by handles, while the host and the drive test are plain
 * references that must outlive the player.
 */
#include "app/DriveTestPlayer.h"

#include <spdlog/spdlog.h>

#include "core/config/ControlsConfig.h"
#include "core/participants/BasePlayerModel.h"
#include "engine/host/EngineHost.h"
#include "engine/input/InputSystem.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/camera/ICameraTargetProvider.h"
#include "gameplay/camera/OrbitCameraController.h"
#include "gameplay/camera/RigCameraInstaller.h"
#include "gameplay/input/GameControls.h"
#include "gameplay/input/KeyboardInputController.h"
#include "vehicle/car/DriveTest.h"

namespace app {
namespace {

// Anchor height above the car's origin, metres.
constexpr float kAnchorHeight = 0.8f;
// The settings' start-up look sensitivity.
constexpr float kLookSensitivity = 1.5f;

class DriveTestCameraTarget : public gameplay::camera::ICameraTargetProvider {
public:
    DriveTestCameraTarget(engine::scene::ObjectHandle anchor, engine::scene::ObjectHandle car)
        : anchor_(std::move(anchor)), car_(std::move(car)) {}
    engine::scene::ObjectHandle CameraTarget() const override { return anchor_; }
    // Yaw in degrees wrapped to one turn, so -90 reads as 270; a car object that is gone reads as
    // 0.
    float TargetHeading() const override {
        engine::scene::GameObject* car = car_.Get();
        return car ? engine::Repeat(car->GetTransform().EulerAngles().y, 360.0f) : 0.0f;
    }
    // Anchor and car are fixed at construction, so nothing in this class raises the event.
    engine::Event<>& TargetChanged() override { return changed_; }

private:
    engine::scene::ObjectHandle anchor_;
    engine::scene::ObjectHandle car_;
    engine::Event<> changed_;
};

}  // namespace

DriveTestPlayer::DriveTestPlayer(engine::host::EngineHost& host, vehicle::DriveTest& test)
    : host_(host), test_(test), model_(std::make_shared<gameplay::input::InputProviderModel>()) {
    const auto definition = gameplay::input::GameControls::LoadDefinition(host.Options().assetsRoot / "input" /
                                                                          "GameControls.json");
    controller_ = std::make_unique<gameplay::input::KeyboardInputController>(
        model_, std::make_unique<gameplay::input::GameControls>(definition, host.Input()), nullptr);

    engine::scene::SceneManager& scene = host.Scene();
    engine::scene::GameObject& car = scene.CreateObject("DriveTestCar");
    const vehicle::TransformData& pose = test.Car().Car().Pose();
    car.GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
    // As a child of the car, the anchor follows each pose copied to the car without an update of
    // its own.
    engine::scene::GameObject& anchor = scene.CreateObject("CameraOrbit", &car);
    anchor.GetTransform().SetLocalPosition({0.0f, kAnchorHeight, 0.0f});
    car_ = car.Handle();
    anchor_ = anchor.Handle();
    engine::scene::GameObject* rig = scene.Instantiate(gameplay::camera::RigCameraInstaller::kDefaultCameraTemplate);
    if (!rig) spdlog::error("drive test: no camera rig; the drive test's own camera stays");
    rig_ = rig ? rig->Handle() : engine::scene::ObjectHandle();

    auto controls = std::make_shared<core::config::ControlsConfig>();
    controls->Sensitivity = kLookSensitivity;
    cameraController_ = std::make_shared<gameplay::camera::OrbitCameraController>(
        controls, std::make_shared<core::participants::CameraModel>(rig_),
        std::make_shared<DriveTestCameraTarget>(anchor_, car_), nullptr, model_, nullptr,
        std::shared_ptr<engine::Clock>(host.GetClock()));
    cameraController_->PostInitialize();
    // Connected last, since the handler uses the controllers built above.
    connections_ += host.AddPhaseHandler(engine::FramePhase::Tick, [this] { Tick(); });
}

// The tick handler captures this, so it is disconnected before the controllers are disposed.
DriveTestPlayer::~DriveTestPlayer() {
    connections_.Clear();
    cameraController_->Dispose();
    controller_->Dispose();
}

// The order matters: the controller fills the model before it is read, SetInput comes after
// HandleKeyboard so the action map's values are written last, and the pose is copied before the
// camera follows it.
void DriveTestPlayer::Tick() {
    controller_->Tick();
    // R still puts the car back; the action map drives it.
    test_.HandleKeyboard(host_.Input().GetKeyboard());
    test_.SetInput(model_->GetVehicleInput());
    if (engine::scene::GameObject* car = car_.Get()) {
        const vehicle::TransformData& pose = test_.Car().Car().Pose();
        car->GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
    }
    cameraController_->Tick();
}

}  // namespace app
