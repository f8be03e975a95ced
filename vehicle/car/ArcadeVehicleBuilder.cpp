/*
 * Turns a checked configuration into a complete car: body and colliders, then the simulated car,
 * its view and its customizer. The order matters: colliders come before the centre of mass is
 * read, setters before Initialize, and parameters are registered before their first entries are
 * applied. The returned instance owns all these parts and removes the body from the world when
 * destroyed, also when building fails halfway.
 */
#include "vehicle/car/ArcadeVehicleBuilder.h"

#include "vehicle/car/TankVehicleView.h"
#include "vehicle/car/VehicleConfigError.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace vehicle {

using engine::Vec3;

VehicleInstance::VehicleInstance(std::shared_ptr<const ArcadeVehicleConfig> config,
                                 engine::physics::PhysicsWorld& world, engine::physics::BodyId body)
    : config_(std::move(config)), world_(world), body_(body) {}

VehicleInstance::~VehicleInstance() {
    // The customizer's callbacks hold a reference to the car and the view was initialized with it,
    // so both go before the car, and the car before its body. Parts not yet built are null, and
    // resetting them does nothing.
    customizer_.reset();
    view_.reset();
    car_.reset();
    world_.RemoveBody(body_);
}

ArcadeVehicleBuilder::ArcadeVehicleBuilder(std::shared_ptr<const ArcadeVehicleConfig> config,
                                           engine::physics::PhysicsWorld& world)
    : config_(std::move(config)), world_(world) {}

std::unique_ptr<VehicleInstance> ArcadeVehicleBuilder::Build(const Vec3& position, const engine::Quat& rotation) {
    if (!config_) throw VehicleConfigError("", "(config)", "no configuration given");
    const ArcadeVehicleConfig& c = *config_;
    // Checked before anything is created, so a bad configuration leaves the world untouched.
    VehicleConfigLoader::Validate(c);

    engine::physics::BodyDesc bodyDesc;
    bodyDesc.mass = c.Mass;
    bodyDesc.position = position;
    bodyDesc.rotation = rotation;
    bodyDesc.useGravity = false;
    bodyDesc.sleepAllowed = false;
    bodyDesc.maxAngularSpeed = 12.0f;
    bodyDesc.owner = Owner;
    const engine::physics::BodyId body = world_.CreateBody(bodyDesc);
    // Takes over the body at once; if a mount check below throws, the instance's destructor
    // removes it.
    auto instance = std::make_unique<VehicleInstance>(config_, world_, body);
    // Copied by value because the configuration is shared and const, while layer and owner are set
    // per build.
    for (engine::physics::ColliderDesc collider : c.Template.Colliders) {
        collider.layer = c.Template.Layer;
        collider.owner = Owner;
        world_.AddCollider(body, collider);
    }
    // Read after the colliders are attached, since they can shift it.
    const Vec3 com = world_.CenterOfMass(body);
    auto checkMounts = [&](const std::vector<Vec3>& mounts, const char* key) {
        for (std::size_t i = 0; i < mounts.size(); ++i) {
            const float dx = mounts[i].x - com.x;
            const float dz = mounts[i].z - com.z;
            // Compares squared lengths, so the limit is an offset of 0.001: one of 0.0005 gives
            // 2.5e-7 and is refused. Height is ignored.
            if (dx * dx + dz * dz < 1e-6f)
                throw VehicleConfigError(c.Id, std::string("Template.") + key + "[" + std::to_string(i) + "]",
                                         "is level with the centre of mass (no horizontal offset)");
        }
    };
    checkMounts(c.Template.FrontWheels, "FrontWheels");
    checkMounts(c.Template.RearWheels, "RearWheels");

    instance->car_ = std::make_unique<ArcadeVehicle>(world_, body, c.Template.FrontWheels, c.Template.RearWheels);
    if (c.Template.IsTank) {
        instance->view_ = std::make_unique<TankVehicleView>(c.Template.WheelViewCount, c.Template.Tank);
    } else {
        instance->view_ = std::make_unique<ArcadeVehicleView>(c.Template.WheelViewCount, c.Template.SkidmarkOffset,
                                                              c.Template.EmittingTolerance);
    }
    instance->customizer_ = std::make_unique<ArcadeVehicleCustomizer>(c.Template);
    ArcadeVehicle& car = *instance->car_;
    ArcadeVehicleView& view = *instance->view_;
    ArcadeVehicleCustomizer& customizer = *instance->customizer_;

    car.SetMass(c.Mass);
    car.SetGravity(c.Gravity);
    car.SetForceOffset(c.ForceOffset);
    car.SetLayerMask(c.LayerMask);
    car.SetEngineConfig(c.Engine);
    car.SetTransmissionConfig(c.Transmission);
    car.SetHandlingConfig(c.Handling);
    car.SetTractionConfig(c.Traction);
    car.SetDragConfig(c.Drag);
    car.SetFrontWheelsConfig(c.FrontWheelsConfig);
    car.SetRearWheelsConfig(c.RearWheelsConfig);
    // Set directly as well as through the customizer below, so the car has its limits before
    // Initialize runs.
    car.SetAccelerationConfig(c.Acceleration->First()->Value());
    car.SetBrakeConfig(c.Brake->First()->Value());
    car.Initialize(&view);
    view.Initialize(car, UseSkidmark);
    customizer.Initialize(car);

    // These callbacks capture the car by reference, so the customizer must not outlive it.
    customizer.Add(std::make_shared<Parameter<AccelerationConfig, AccelerationModificationConfig>>(
        [&car](const AccelerationConfig& a) { car.SetAccelerationConfig(a); }));
    customizer.Add(std::make_shared<Parameter<BrakeConfig, BrakeModificationConfig>>(
        [&car](const BrakeConfig& b) { car.SetBrakeConfig(b); }));
    // One parameter drives the whole front axle, so its wheels share a rest length.
    customizer.Add(std::make_shared<Parameter<float, FrontRestLengthModificationConfig>>([&car](const float& length) {
        for (RaycastWheel& wheel : car.FrontWheels()) wheel.SetRestLength(length);
    }));
    customizer.Add(std::make_shared<Parameter<float, RearRestLengthModificationConfig>>([&car](const float& length) {
        for (RaycastWheel& wheel : car.RearWheels()) wheel.SetRestLength(length);
    }));

    // Brings the new car to the first entry of each table; the callbacks must already be
    // registered for these values to reach the car.
    customizer.Apply(*c.Acceleration->First());
    customizer.Apply(*c.Brake->First());
    customizer.Apply(*c.FrontRestLength->First());
    customizer.Apply(*c.RearRestLength->First());
    customizer.Apply(*c.Wheel->First());
    customizer.Apply(*c.BodyColor->First());
    customizer.Apply(*c.GlassColor->First());
    for (const auto& table : c.Visuals) customizer.Apply(*table->First());
    return instance;
}

}  // namespace vehicle
