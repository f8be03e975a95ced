#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace modes::sumo {

// A place the zone can stand on: its position and rotation (forward axis up).
struct SafeZonePoint {
    engine::Vec3 Position;
    engine::Quat Rotation;
};

}  // namespace modes::sumo
