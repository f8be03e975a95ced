/*
 * Single-precision helpers without state: decimal rounding and a signed distance on the xz plane.
 */
#include "vehicle/util/MathfUtility.h"

#include <cmath>

namespace vehicle::util {

float MathfUtility::Round(float value, int decimalPlaces) {
    const float scale = std::pow(10.0f, static_cast<float>(decimalPlaces));
    const float x = value * scale;
    const float whole = std::trunc(x);
    const float fraction = x - whole;
    float rounded;
    if (std::fabs(fraction) == 0.5f) {
        const float away = whole + (fraction > 0.0f ? 1.0f : -1.0f);
        // 2.5 to 0 places has whole 2, which is even and stays; -1.5 has whole -1, which is odd
        // and moves away from zero to -2.
        rounded = std::fmod(whole, 2.0f) == 0.0f ? whole : away;
    } else {
        rounded = std::round(x);
    }
    return rounded / scale;
}

float MathfUtility::GetPerpendicularDistance(const engine::Vec3& lineStart, const engine::Vec3& lineEnd,
                                             const engine::Vec3& point) {
    const float dx = lineEnd.x - lineStart.x;
    const float dz = lineEnd.z - lineStart.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length == 0.0f) return 0.0f;
    // The cross product over the length: for a line along +z, a point 2 units towards +x gives -2.
    return (dx * (point.z - lineStart.z) - dz * (point.x - lineStart.x)) / length;
}

}  // namespace vehicle::util
