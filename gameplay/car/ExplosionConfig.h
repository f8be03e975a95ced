#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace gameplay::car {

// A blast: what it breaks, how hard and how far it throws, how long it lasts and whether it
// leaves a crater in the navigation mesh.
struct ExplosionConfig {
    std::uint32_t BreakableLayerMask = 0;  // layers whose explodable pieces it breaks
    float ExplosionRadius = 5.0f;          // metres
    float ExplosionForce = 500.0f;         // impulse at the centre, falling to 0 at the radius
    float ExplosionDuration = 1.0f;        // seconds until the bomb is given back
    bool DoesBreakNavMesh = false;
    // A template instantiated at the blast (a marker of the crater); empty for none.
    std::string ObstacleTemplate;
    // The crater's box in the navigation mesh, metres (x, y, z).
    engine::Vec3 NavMeshDestructionSize{4.0f, 2.0f, 4.0f};

    // Every problem names its field under `prefix`.
    std::vector<std::string> Validate(const std::string& prefix) const {
        std::vector<std::string> out;
        if (!(std::isfinite(ExplosionRadius) && ExplosionRadius > 0.0f)) out.push_back(prefix + ".ExplosionRadius: must be more than 0");
        if (!(std::isfinite(ExplosionForce) && ExplosionForce >= 0.0f)) out.push_back(prefix + ".ExplosionForce: must be 0 or more");
        if (!(std::isfinite(ExplosionDuration) && ExplosionDuration >= 0.0f))
            out.push_back(prefix + ".ExplosionDuration: must be 0 or more");
        if (BreakableLayerMask == 0) out.push_back(prefix + ".BreakableLayerMask: must name at least one layer");
        if (DoesBreakNavMesh && !(NavMeshDestructionSize.x > 0.0f && NavMeshDestructionSize.y > 0.0f &&
                                  NavMeshDestructionSize.z > 0.0f)) {
            out.push_back(prefix + ".NavMeshDestructionSize: must be positive on every axis");
        }
        return out;
    }
};

}  // namespace gameplay::car
