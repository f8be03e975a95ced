/*
 * Rotations as quaternions: built from axes, Euler angles or directions, chained, applied to
 * vectors and blended. Euler and the half-turn case of FromToRotation go through AngleAxis,
 * LookRotation hands three perpendicular axes to detail::QuatFromBasis, and RotateTowards measures
 * with Angle and then moves with Slerp. The vector product and Inverse hold only at unit length,
 * which the four-value constructor does not check.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Vec3.h"

namespace engine {

// Unit quaternion. Euler angles are degrees applied z, then x, then y (roll, pitch, yaw),
// so a yaw of +90 turns forward (+z) into right (+x).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quat AngleAxis(float degrees, const Vec3& axis) {
        const Vec3 n = axis.Normalized();
        const float half = degrees * kDegToRad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
    static Quat FromToRotation(const Vec3& from, const Vec3& to);

    // a * b applies b first and then a, so in a chain the rightmost rotation acts first.
    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vec3 operator*(const Vec3& v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // Compares components exactly. q and -q are the same rotation but not equal here; Angle treats
    // them as the same.
    constexpr bool operator==(const Quat&) const = default;

    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        return len < 1e-8f ? Identity() : Quat{x / len, y / len, z / len, w / len};
    }
    // Degrees, each in [0, 360).
    Vec3 EulerAngles() const;

    Vec3 Forward() const { return *this * Vec3::Forward(); }
    Vec3 Up() const { return *this * Vec3::Up(); }
    Vec3 Right() const { return *this * Vec3::Right(); }
};

constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees between two rotations.
inline float Angle(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q count as one rotation, so the result stays within 0..180.
    const float d = std::fabs(Dot(a, b));
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d > 1.0f ? 1.0f : d) * kRadToDeg;
}
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

inline Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

namespace detail {
// Needs unit, mutually perpendicular axes with right = up x forward. Each branch divides by four
// times the component it finds first, and the choice of branch keeps that component well away from
// zero.
inline Quat QuatFromBasis(const Vec3& right, const Vec3& up, const Vec3& fwd) {
    // Columns of the rotation matrix are right, up, forward.
    const float m00 = right.x, m01 = up.x, m02 = fwd.x;
    const float m10 = right.y, m11 = up.y, m12 = fwd.y;
    const float m20 = right.z, m21 = up.z, m22 = fwd.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        // The trace is 4w² - 1, so s is 4w: the identity has trace 3, s = 4 and w = 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace detail

inline Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-10f) return Identity();
    Vec3 r = Cross(up, f);
    if (r.SqrLength() < 1e-10f) {
        // Forward parallel to up: any perpendicular right will do.
        r = Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Right(), f);
    }
    r = r.Normalized();
    // Recomputed from f and r, so it is perpendicular to both even when the given up leans towards
    // forward.
    const Vec3 u = Cross(f, r);
    return detail::QuatFromBasis(r, u, f);
}

inline Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = from.Normalized();
    const Vec3 b = to.Normalized();
    const float d = Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions: the cross product vanishes and 1 + d is near 0, so a half turn about an
    // axis perpendicular to a is used.
    if (d < -0.999999f) {
        Vec3 axis = Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vec3 c = Cross(a, b);
    // This sum points along the half-angle quaternion, so normalising replaces any trigonometry.
    // At 90 degrees c has length 1 and w is 1, and both become 0.7071, the sine and cosine of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

inline Vec3 Quat::EulerAngles() const {
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m12 = 2.0f * (y * z - w * x);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m20 = 2.0f * (x * z - w * y);
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey;
    float ez;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same axis; the
    // other branch gives the whole turn to yaw and sets roll to 0.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    // Rounding can lift a tiny negative angle to exactly 360, which is turned into 0 to keep the
    // range half open.
    auto wrap = [](float rad) { return Repeat(rad * kRadToDeg, 360.0f) >= 360.0f ? 0.0f : Repeat(rad * kRadToDeg, 360.0f); };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

inline Quat Slerp(const Quat& a, const Quat& bIn, float t) {
    t = Clamp01(t);
    Quat b = bIn;
    float cosHalf = Dot(a, b);
    // Flipping the sign keeps the rotation and makes the blend take the shorter arc.
    if (cosHalf < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosHalf = -cosHalf;
    }
    // sinHalf tends to 0 for nearly equal rotations, so these are blended linearly and normalised.
    if (cosHalf > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float half = std::acos(cosHalf);
    const float sinHalf = std::sin(half);
    const float wa = std::sin((1.0f - t) * half) / sinHalf;
    const float wb = std::sin(t * half) / sinHalf;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

inline Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // 90 degrees apart with maxDegrees 30 gives t = 1/3; a step larger than the angle gives 1 and
    // lands on `to`.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
