#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace gameplay::match {

// A start or respawn pose.
struct SpawnPoint {
    engine::Vec3 Position;
    engine::Quat Rotation;
};

}  // namespace gameplay::match
