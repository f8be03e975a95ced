/*
 * Copies vectors and quaternions between the engine's types and Bullet's, component by component
 * with w last, and tests them for non-finite values; only ToBtUnit also normalises.
 */
#pragma once

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine::physics {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A unit rotation from any finite quaternion; identity for a zero one.
inline btQuaternion ToBtUnit(const Quat& q) {
    btQuaternion r = ToBt(q);
    const btScalar len = r.length();
    // Written as a negated greater-than so that a NaN length also gives identity; a plain
    // less-than would let it through to the division.
    if (!(len > btScalar(1e-6))) return btQuaternion::getIdentity();
    return r / len;
}

}  // namespace engine::physics
