#pragma once

#include "engine/math/Vec3.h"

namespace vehicle::util {

struct MathfUtility {
    // Rounds in single precision; an exact half goes to the even neighbour
    // (1.2345 to 3 places is 1.234, since 1.2345f × 1000 is exactly 1234.5).
    static float Round(float value, int decimalPlaces);
    // Signed distance on the xz plane from the line start→end; positive to the left seen
    // from above. 0 for a line of no horizontal length.
    static float GetPerpendicularDistance(const engine::Vec3& lineStart, const engine::Vec3& lineEnd,
                                          const engine::Vec3& point);
};

}  // namespace vehicle::util
