#pragma once

#include "engine/math/Vec3.h"

namespace engine::nav {

// How a navmesh is baked. Defaults suit car-sized agents on arenas of a few hundred metres.
// Distances in metres, angles in degrees.
struct NavBuildSettings {
    float agentRadius = 1.0f;
    float agentHeight = 1.5f;
    float agentMaxClimb = 0.4f;  // highest step an agent drives up
    float agentMaxSlope = 40.0f;

    float cellSize = 0.3f;    // horizontal voxel size; about a third of the radius
    float cellHeight = 0.2f;  // vertical voxel size
    int tileSizeCells = 48;   // tile edge in cells; runtime obstacles rebuild whole tiles

    float regionMinSize = 8.0f;     // cells: smaller islands are dropped
    float regionMergeSize = 20.0f;  // cells: smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;  // cells of contour simplification
    int maxVertsPerPoly = 6;

    int maxObstacles = 128;
    int expectedLayersPerTile = 4;  // floors stacked in one tile (ground, box tops, ramps)
    int maxSearchNodes = 2048;
    // Half size of the box searched for the nearest polygon of a path end or edge query.
    Vec3 queryHalfExtents{2.0f, 4.0f, 2.0f};

    // Throws NavConfigError naming the first field out of range.
    void Validate() const;
};

}  // namespace engine::nav
