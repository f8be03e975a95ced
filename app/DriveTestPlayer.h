#pragma once

#include <memory>

#include "engine/events/Connection.h"
#include "engine/scene/ObjectHandle.h"

namespace engine::host {
class EngineHost;
}
namespace vehicle {
class DriveTest;
}
namespace gameplay::input {
class BaseInputController;
class InputProviderModel;
}
namespace gameplay::camera {
class OrbitCameraController;
}

namespace app {

// The drive test played the way a match plays it: the keyboard controller fills an input
// model from the "Player" action map, the car copies it, and the match's orbit camera
// (from the camera rig template) follows an anchor on the car. The drive test's own keys
// (R to respawn) keep working. Needs "OrbitCamera" in the host's component registry.
class DriveTestPlayer {
public:
    DriveTestPlayer(engine::host::EngineHost& host, vehicle::DriveTest& test);
    ~DriveTestPlayer();
    DriveTestPlayer(const DriveTestPlayer&) = delete;
    DriveTestPlayer& operator=(const DriveTestPlayer&) = delete;

    const gameplay::input::InputProviderModel& Input() const { return *model_; }
    engine::scene::ObjectHandle CameraRig() const { return rig_; }
    engine::scene::ObjectHandle CameraAnchor() const { return anchor_; }
    const gameplay::camera::OrbitCameraController& Camera() const { return *cameraController_; }

private:
    void Tick();

    engine::host::EngineHost& host_;
    vehicle::DriveTest& test_;
    std::shared_ptr<gameplay::input::InputProviderModel> model_;
    std::unique_ptr<gameplay::input::BaseInputController> controller_;
    engine::scene::ObjectHandle car_;
    engine::scene::ObjectHandle anchor_;
    engine::scene::ObjectHandle rig_;
    std::shared_ptr<gameplay::camera::OrbitCameraController> cameraController_;
    engine::ConnectionList connections_;
};

}  // namespace app
