#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine::tween {

// Interpolation and incremental offsets for the value kinds a tween can drive.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 TweenLerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(const Color& a, const Color& b, float t) { return engine::Lerp(a, b, t); }

// a + (b - a) * cycles: where the next incremental cycle starts.
inline float TweenOffset(float a, float b, int cycles) { return a + (b - a) * static_cast<float>(cycles); }
inline Vec2 TweenOffset(const Vec2& a, const Vec2& b, int cycles) { return a + (b - a) * static_cast<float>(cycles); }
inline Vec3 TweenOffset(const Vec3& a, const Vec3& b, int cycles) { return a + (b - a) * static_cast<float>(cycles); }
inline Color TweenOffset(const Color& a, const Color& b, int cycles) {
    const float n = static_cast<float>(cycles);
    return {a.r + (b.r - a.r) * n, a.g + (b.g - a.g) * n, a.b + (b.b - a.b) * n, a.a + (b.a - a.a) * n};
}

}  // namespace engine::tween
