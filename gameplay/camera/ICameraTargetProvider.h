#pragma once

#include "engine/events/Event.h"
#include "engine/scene/ObjectHandle.h"

namespace gameplay::camera {

// What the match camera follows: the player car's camera anchor. The match's player side
// implements it (PlayerCameraTarget does over the core's PlayerModel).
class ICameraTargetProvider {
public:
    virtual ~ICameraTargetProvider() = default;
    // The anchor object; dead or empty while there is no player car.
    virtual engine::scene::ObjectHandle CameraTarget() const = 0;
    // The car's heading in degrees, 0..360 (0 along +z, 90 along +x).
    virtual float TargetHeading() const = 0;
    // Raised when the player's car was replaced or first made.
    virtual engine::Event<>& TargetChanged() = 0;
};

}  // namespace gameplay::camera
