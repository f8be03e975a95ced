#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"
#include "engine/render/Handle.h"
#include "vehicle/car/DriveTestLevel.h"

namespace engine::input {
class Keyboard;
}
namespace engine::render {
class ModelLibrary;
class RenderWorld;
}

namespace vehicle {

struct DriveTestOptions {
    std::filesystem::path AssetsDir;  // holds vehicles/ and scenes/drive_test.json
    std::string CarId = "vehicle_starter";
    bool UseSkidmarks = true;
    std::string EquippedTuning;  // applied after the build when not empty
};

// A drive-test session: the level in its own physics world and one car built from its
// configuration. Headless by itself; a renderer can follow with VehicleRenderBinding.
// Per frame: SetInput (or ReadKeyboard), FixedStep for each fixed step, then Frame.
class DriveTest {
public:
    // Raises VehicleConfigError for an unknown or broken car and std::runtime_error for a
    // broken level file.
    static std::unique_ptr<DriveTest> Create(const DriveTestOptions& options);
    DriveTest(DriveTestLevel level, std::shared_ptr<const ArcadeVehicleConfig> car, bool useSkidmarks = true);
    ~DriveTest();

    // Shows the level and the car in `renderWorld` (which must outlive this session) and
    // drives its main camera from the follow camera.
    void AttachRenderer(engine::render::RenderWorld& renderWorld);

    // Arrow keys or WASD steer and drive, space is the handbrake, R puts the car back
    // upright at the spawn point.
    static VehicleInput ReadKeyboard(const engine::input::Keyboard& keyboard);
    void HandleKeyboard(const engine::input::Keyboard& keyboard);

    void SetInput(const VehicleInput& input) { car_->Car().SetInput(input); }
    // One fixed step of 0.02 s: the car's step, the world step, contact dispatch.
    void FixedStep();
    // The frame: wheel visuals, the follow camera and, when attached, the render world.
    void Frame(float deltaTime);
    void Respawn();

    engine::physics::PhysicsWorld& World() { return world_; }
    VehicleInstance& Car() { return *car_; }
    const DriveTestLevel& Level() const { return level_; }
    const std::vector<engine::physics::BodyId>& LevelBodies() const { return levelBodies_; }
    const engine::Vec3& CameraPosition() const { return cameraPosition_; }
    const engine::Quat& CameraRotation() const { return cameraRotation_; }

private:
    void BuildLevel();
    void PlaceCameraBehindCar();
    void SyncRender();

    DriveTestLevel level_;
    engine::physics::PhysicsWorld world_;
    std::vector<engine::physics::BodyId> levelBodies_;
    std::unique_ptr<VehicleInstance> car_;
    engine::render::RenderWorld* render_ = nullptr;
    std::vector<engine::render::ObjectHandle> levelObjects_;
    std::vector<engine::render::MaterialHandle> levelMaterials_;
    // Where the car's models are found; empty: the car is drawn from primitives.
    std::filesystem::path assetsDir_;
    std::unique_ptr<engine::render::ModelLibrary> models_;
    std::unique_ptr<class VehicleRenderBinding> binding_;
    engine::Vec3 cameraPosition_;
    engine::Quat cameraRotation_;
};

}  // namespace vehicle
