#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Handle.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"

namespace engine::render {
class ModelInstance;
class ModelLibrary;
class RenderWorld;
}  // namespace engine::render

namespace vehicle {

class VehicleRenderBinding;

// Every car of the catalogue side by side on a small arena built from the arena pieces,
// seen from a camera that turns around them (a turntable) and, after a while, rises to
// show the whole arena. The cars settle on their wheels in their own physics world.
class CarGallery {
public:
    // Seconds of close turntable before the camera rises to the arena view.
    static constexpr float kCloseSeconds = 8.0f;

    // One of each car, or `carCount` cars taking the catalogue's cars in turn, six to a
    // row. Raises VehicleConfigError when the catalogue holds no car.
    static std::unique_ptr<CarGallery> Create(const std::filesystem::path& assetsDir, int carCount = 0);
    ~CarGallery();
    CarGallery(const CarGallery&) = delete;
    CarGallery& operator=(const CarGallery&) = delete;

    void AttachRenderer(engine::render::RenderWorld& renderWorld);
    void FixedStep();
    void Frame(float deltaTime);

    const std::vector<std::unique_ptr<VehicleInstance>>& Cars() const { return cars_; }

private:
    explicit CarGallery(std::filesystem::path assetsDir);
    void PlaceCamera();

    std::filesystem::path assetsDir_;
    engine::physics::PhysicsWorld world_;
    std::vector<std::unique_ptr<VehicleInstance>> cars_;
    engine::render::RenderWorld* render_ = nullptr;
    std::unique_ptr<engine::render::ModelLibrary> models_;
    std::vector<std::unique_ptr<VehicleRenderBinding>> bindings_;
    std::vector<std::unique_ptr<engine::render::ModelInstance>> pieces_;
    float time_ = 0.0f;
};

}  // namespace vehicle
