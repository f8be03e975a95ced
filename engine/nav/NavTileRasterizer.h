#pragma once

#include <vector>

#include <Recast.h>

#include "engine/math/Vec3.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

class dtTileCache;
struct dtTileCacheCompressor;

namespace engine::nav {

// Voxelises the geometry of one tile (plus a border) into heightfield layers and hands
// them to the tile cache, which builds the navmesh tiles from them and rebuilds them when
// obstacles change.
class NavTileRasterizer {
public:
    NavTileRasterizer(const NavGeometry& geometry, const NavBuildSettings& settings, const Vec3& boundsMin,
                      const Vec3& boundsMax);

    // Layers added to the cache for tile (tx, ty); -1 on a Recast failure (logged).
    int BuildTile(int tx, int ty, dtTileCache& cache, dtTileCacheCompressor& compressor);

    const rcConfig& Config() const { return config_; }

private:
    void SelectTriangles(const float* tileMin, const float* tileMax);
    void AddSolidBoxes(rcHeightfield& heightfield);

    const NavGeometry& geometry_;
    rcConfig config_{};
    rcContext context_{false};
    std::vector<unsigned char> triangleAreas_;  // walkable or not, per triangle of the geometry
    std::vector<int> tileTriangles_;
    std::vector<unsigned char> tileAreas_;
};

}  // namespace engine::nav
