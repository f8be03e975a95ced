#pragma once

#include "engine/math/Vec3.h"

namespace gameplay::abilities {

// Where the match camera looks from and along (unit direction); false without a camera.
class IShootingCamera {
public:
    virtual ~IShootingCamera() = default;
    virtual bool AimRay(engine::Vec3& origin, engine::Vec3& forward) const = 0;
};

}  // namespace gameplay::abilities
