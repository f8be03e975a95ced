#pragma once

#include <vector>

#include "engine/math/Vec3.h"

namespace engine::nav {

enum class NavPathStatus {
    Complete,  // reaches the target
    Partial,   // ends at the reachable point closest to the target
    Invalid,   // no path: an end is off the mesh, or the mesh is empty
};

// Corner points from the start to the end; corner 0 is the start.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;
};

}  // namespace engine::nav
