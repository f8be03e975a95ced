#pragma once

#include "engine/nav/NavGeometry.h"

namespace engine::nav::test {

// A flat floor of `size` by `size` metres centred on the origin at height 0.
inline NavGeometry Floor(float size) {
    NavGeometry geometry;
    geometry.AddQuad({0, 0, 0}, size, size);
    return geometry;
}

inline float PathLength(const std::vector<Vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace engine::nav::test
