#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"

namespace vehicle {

// A body pose with its unit axes, cached once per step. Position is the object origin.
struct TransformData {
    engine::Vec3 Position;
    engine::Quat Rotation;
    engine::Vec3 Forward = engine::Vec3::Forward();
    engine::Vec3 Right = engine::Vec3::Right();
    engine::Vec3 Up = engine::Vec3::Up();

    void Set(const engine::Vec3& position, const engine::Quat& rotation) {
        Position = position;
        Rotation = rotation;
        Forward = rotation * engine::Vec3::Forward();
        Right = rotation * engine::Vec3::Right();
        Up = rotation * engine::Vec3::Up();
    }
    void Refresh(const engine::physics::PhysicsWorld& world, engine::physics::BodyId body) {
        Set(world.Position(body), world.Rotation(body));
    }
    // Same rotation and axes as `pose`, moved to the pose's local point `offset`.
    void CopyWithOffset(const TransformData& pose, const engine::Vec3& offset) {
        *this = pose;
        Position = pose.TransformPoint(offset);
    }
    engine::Vec3 TransformPoint(const engine::Vec3& localPoint) const { return Position + Rotation * localPoint; }
};

}  // namespace vehicle
