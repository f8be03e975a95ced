#pragma once

#include "engine/math/Vec3.h"
#include "vehicle/car/ArcadeVehicle.h"

namespace gameplay::bots {

// What the steering reads of its car each frame.
struct BotCarState {
    engine::Vec3 Position;
    engine::Vec3 Forward{0.0f, 0.0f, 1.0f};
    engine::Vec3 Up{0.0f, 1.0f, 0.0f};
    float Speed = 0.0f;            // m/s
    float NormalizedSpeed = 0.0f;  // fraction of the car's top speed
    float MaxTurnAngle = 0.0f;     // the car's current steering limit, degrees
};

// The state of a library car as its last physics step left it.
inline BotCarState CarStateOf(const vehicle::ArcadeVehicle& car) {
    const engine::physics::PhysicsWorld& world = car.World();
    const engine::Quat rotation = world.Rotation(car.Body());
    return {world.Position(car.Body()), rotation * engine::Vec3::Forward(), rotation * engine::Vec3::Up(),
            car.Velocity().Total, car.Velocity().Normalized, car.MaxTurnAngle()};
}

}  // namespace gameplay::bots
