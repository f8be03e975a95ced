#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Quat.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicle.h"
#include "vehicle/car/ArcadeVehicleConfig.h"
#include "vehicle/car/ArcadeVehicleCustomizer.h"
#include "vehicle/car/ArcadeVehicleView.h"

namespace vehicle {

// A built car: its body in the world, the simulation, the view and the customizer.
// Removes its body from the world when destroyed.
class VehicleInstance {
public:
    VehicleInstance(std::shared_ptr<const ArcadeVehicleConfig> config, engine::physics::PhysicsWorld& world,
                    engine::physics::BodyId body);
    ~VehicleInstance();
    VehicleInstance(const VehicleInstance&) = delete;
    VehicleInstance& operator=(const VehicleInstance&) = delete;

    const ArcadeVehicleConfig& Config() const { return *config_; }
    std::shared_ptr<const ArcadeVehicleConfig> SharedConfig() const { return config_; }
    engine::physics::BodyId Body() const { return body_; }
    ArcadeVehicle& Car() { return *car_; }
    const ArcadeVehicle& Car() const { return *car_; }
    ArcadeVehicleView& View() { return *view_; }
    ArcadeVehicleCustomizer& Customizer() { return *customizer_; }

private:
    friend class ArcadeVehicleBuilder;

    std::shared_ptr<const ArcadeVehicleConfig> config_;
    engine::physics::PhysicsWorld& world_;
    engine::physics::BodyId body_;
    std::unique_ptr<ArcadeVehicle> car_;
    std::unique_ptr<ArcadeVehicleView> view_;
    std::unique_ptr<ArcadeVehicleCustomizer> customizer_;
};

class VehicleBuilder {
public:
    virtual ~VehicleBuilder() = default;
    virtual std::unique_ptr<VehicleInstance> Build(const engine::Vec3& position, const engine::Quat& rotation) = 0;
};

// Turns a validated configuration into a ready car with its stock tuning (row 0 of every
// table). Raises VehicleConfigError for a configuration it cannot build.
class ArcadeVehicleBuilder final : public VehicleBuilder {
public:
    ArcadeVehicleBuilder(std::shared_ptr<const ArcadeVehicleConfig> config, engine::physics::PhysicsWorld& world);

    bool UseSkidmark = true;
    // Owner id put on the body and its colliders, so contacts and triggers name the car's
    // scene object (0: none).
    std::uint64_t Owner = 0;

    std::unique_ptr<VehicleInstance> Build(const engine::Vec3& position = {},
                                           const engine::Quat& rotation = engine::Quat::Identity()) override;

private:
    std::shared_ptr<const ArcadeVehicleConfig> config_;
    engine::physics::PhysicsWorld& world_;
};

}  // namespace vehicle
