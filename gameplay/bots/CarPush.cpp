/*
 * Computes a ram's impulse from directions flattened to the ground plane, then applies it to the
 * rammed car alone, through that car's own physics world.
 */
#include "gameplay/bots/CarPush.h"

#include <algorithm>
#include <cmath>

#include "gameplay/car/BaseCarView.h"

namespace gameplay::bots {
namespace {

constexpr float kPushAlignment = 0.7f;

engine::Vec3 FlatNormalized(engine::Vec3 v) {
    v.y = 0.0f;
    const float length = v.Length();
    // A car pointing straight up, or one exactly above the other, has no flat direction. The zero
    // vector makes its alignment 0, hence no push, where a division would blow up.
    return length < 0.00001f ? engine::Vec3{} : v * (1.0f / length);
}

}  // namespace

engine::Vec3 PushImpulse(const engine::Vec3& ownPosition, const engine::Vec3& ownForward,
                         const engine::Vec3& otherPosition, const engine::Vec3& relativeVelocity, float force) {
    const engine::Vec3 d = FlatNormalized(otherPosition - ownPosition);
    const engine::Vec3 f = FlatNormalized(ownForward);
    float alignment = std::fabs(engine::Dot(d, f));
    if (alignment < kPushAlignment) alignment = 0.0f;
    // The world reports the pusher's velocity minus the other's: closing along the heading.
    const float closing = std::max(0.0f, engine::Dot(f, relativeVelocity));
    // Closing at 10 with alignment 0.8 and force 50 gives 400 along the heading; at alignment 0.69
    // it gives 0.
    return f * (closing * alignment * force);
}

void PushCar(car::BaseCarView& own, car::BaseCarView& other, const engine::Vec3& relativeVelocity, float force) {
    const engine::Vec3 impulse =
        PushImpulse(own.Position(), own.Rotation() * engine::Vec3::Forward(), other.Position(), relativeVelocity, force);
    if (impulse.SqrLength() <= 0.0f) return;
    other.World().AddForce(other.Body(), impulse, engine::physics::ForceMode::Impulse);
}

}  // namespace gameplay::bots
