#pragma once

#include "engine/math/Vec3.h"

namespace gameplay::car {
class BaseCarView;
}

namespace gameplay::bots {

// The push a car gives the car it rams: only one hit nearly head-on along the pusher's
// flat heading (alignment of at least 0.7) is thrown, along that heading, in proportion to
// the closing speed and `force`. `relativeVelocity` is the contact's as the physics world
// reports it for the pusher: the pusher's velocity minus the other's.
void PushCar(car::BaseCarView& own, car::BaseCarView& other, const engine::Vec3& relativeVelocity, float force);

// The impulse PushCar gives (zero when it gives none).
engine::Vec3 PushImpulse(const engine::Vec3& ownPosition, const engine::Vec3& ownForward,
                         const engine::Vec3& otherPosition, const engine::Vec3& relativeVelocity, float force);

}  // namespace gameplay::bots
