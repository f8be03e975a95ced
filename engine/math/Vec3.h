/*
 * A three-float vector and the free functions that measure, project, limit and step it, with no
 * shared state. Several of them answer degenerate input with a defined result instead of dividing
 * by zero: Normalized and Project give the zero vector, and Angle gives 0. Quat.h builds on Cross
 * and Normalized and counts on that zero result to detect a missing direction.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// World convention: x right, y up, z forward, metres.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // Any index other than 0 or 1 reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // Vectors of length 1e-5 or less become zero, so callers can test the result for having no
    // direction.
    Vec3 Normalized() const {
        const float len = Length();
        return len > 1e-5f ? *this / len : Zero();
    }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: Cross(Up, Forward) is Right, and swapping the arguments flips the sign.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Vec3 LerpClamped(const Vec3& a, const Vec3& b, float t) {
    return Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
constexpr Vec3 Min(const Vec3& a, const Vec3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vec3 Max(const Vec3& a, const Vec3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// Component of v along the unit-or-not direction n.
constexpr Vec3 Project(const Vec3& v, const Vec3& n) {
    // Dividing by n·n removes the length of n: v = (3, 4, 0) and n = (0, 2, 0) give 8 / 4 = 2,
    // hence (0, 4, 0).
    const float nn = Dot(n, n);
    return nn < 1e-12f ? Vec3::Zero() : n * (Dot(v, n) / nn);
}
// A zero normal projects to zero, so v then comes back unchanged.
constexpr Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    return v - Project(v, planeNormal);
}
// unitNormal must have length 1: (1, -1, 0) off Up becomes (1, 1, 0).
constexpr Vec3 Reflect(const Vec3& v, const Vec3& unitNormal) {
    return v - unitNormal * (2.0f * Dot(v, unitNormal));
}
inline Vec3 ClampLength(const Vec3& v, float maxLength) {
    const float sq = v.SqrLength();
    // Squares are compared first, so the root is taken only for vectors that are too long.
    return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
}
inline Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDelta) {
    const Vec3 d = to - from;
    const float len = d.Length();
    // Returns `to` itself once it is in reach, so repeated steps end exactly on it.
    return (len <= maxDelta || len < 1e-6f) ? to : from + d * (maxDelta / len);
}

// Unsigned angle in degrees between two directions, 0..180.
inline float Angle(const Vec3& a, const Vec3& b) {
    const float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * 57.29577951308232f;
}
// Signed angle in degrees from a to b around axis (positive turns by the right of the axis
// with x right, y up, z forward: +90 about up turns forward into right).
inline float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    const float unsignedAngle = Angle(a, b);
    // A zero cross product counts as positive, so Right to Left gives +180 about any axis.
    return Dot(axis, Cross(a, b)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

}  // namespace engine
