#pragma once

#include "engine/math/Vec3.h"

namespace engine::nav {

// A point found on the navmesh.
struct NavHit {
    Vec3 position;
    float distance = 0.0f;  // from the queried point
};

// The closest boundary of the navmesh (an outer edge or a wall or obstacle) from a point.
struct NavEdgeHit {
    Vec3 position;          // on the edge
    Vec3 normal;            // from the edge towards the queried point, flat; zero when on it
    float distance = 0.0f;  // from the queried point on the mesh to the edge
};

}  // namespace engine::nav
