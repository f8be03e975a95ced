#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/ObjectHandle.h"

namespace gameplay::abilities {

// Places the blast effect of an explosion; the explosion removes the object when it expires.
class IExplosionEffectFactory {
public:
    virtual ~IExplosionEffectFactory() = default;
    virtual engine::scene::ObjectHandle Spawn(const engine::Vec3& position, const engine::Vec3& scale) = 0;
};

}  // namespace gameplay::abilities
