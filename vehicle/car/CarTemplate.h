#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsTypes.h"

namespace vehicle {

// An attachment point of swappable body parts.
struct VisualHubTemplate {
    std::string Type;
    std::string Mesh;      // stock mesh until a body-part row replaces it
    std::string Material;
    engine::Vec3 LocalPosition;
    engine::Vec3 LocalScale = engine::Vec3::One();
    // Node of the car model that places the part (empty: LocalPosition).
    std::string Node;
};

// A wheel attachment point, in wheel order (front wheels, then rear).
struct WheelHubTemplate {
    std::string Type = "wheel";
    bool IsConstant = false;
    float ConstantRadius = 0.33f;
};

struct TankTemplate {
    float RotationSpeed = 125.0f;       // deg/s
    float RotationSmoothTime = 0.1f;    // s
    float MinVerticalRotation = -30.0f;  // deg
    float MaxVerticalRotation = 45.0f;   // deg
    float TruckOffsetMultiplier = 1.0f;  // texture units per metre
    float WheelsHeightOffset = 0.0f;     // m
    engine::Vec3 TurretLocalPosition{0.0f, 1.2f, 0.0f};
    engine::Vec3 GunLocalPosition{0.0f, 0.15f, 0.6f};
    // Nodes of the car model the turret and gun are drawn from.
    std::string TurretNode = "Turret";
    std::string GunNode = "Gun";
    // Nodes of the tread bars on the track's upper and lower runs (empty: none). They slide
    // with the track offset, one unit of it per TreadPitch metres, wrapping every pitch.
    std::string TreadUpperNode;
    std::string TreadLowerNode;
    float TreadPitch = 0.3f;  // m between tread bars
};

// The car's model (glTF under the assets folder) and the nodes the views bind to.
struct CarModelTemplate {
    std::string Path;  // e.g. "models/car_starter.glb"; empty: drawn from primitives
    std::string BodyNode = "Body";
    std::vector<std::string> WheelNodes;  // wheel pivots, in wheel order
};

// What the car object is made of: body colliders (body frame, origin at the car's
// ground point), wheel mounts, the wheel models and hubs, and the look of the body.
struct CarTemplate {
    std::vector<engine::physics::ColliderDesc> Colliders;
    std::vector<engine::Vec3> FrontWheels;  // y is replaced by the centre of mass height
    std::vector<engine::Vec3> RearWheels;
    int WheelViewCount = 0;
    std::vector<WheelHubTemplate> WheelHubs;
    std::vector<VisualHubTemplate> VisualHubs;
    int Layer = 8;
    std::string BodyMaterial = "body";
    std::string GlassMaterial = "glass";
    engine::Vec3 SkidmarkOffset{0.0f, 0.05f, 0.0f};
    float EmittingTolerance = 0.2f;
    bool IsTank = false;
    TankTemplate Tank;
    CarModelTemplate Model;
};

}  // namespace vehicle
