/*
 * Turns triangles and solid boxes into Detour tile cache layers, one tile at a time. The
 * constructor converts the settings from world units to voxels and marks once which triangles are
 * flat enough to walk on. BuildTile then selects the triangles near its tile, voxelises them, adds
 * the box volumes, filters and erodes the result and hands the layers to the cache. config_ keeps
 * the bounds of the whole mesh and is copied and narrowed per tile, while the tile triangle lists
 * are scratch space refilled on each call, so one instance cannot build two tiles at the same
 * time.
 */
#include "engine/nav/NavTileRasterizer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <spdlog/spdlog.h>

#include "engine/math/Quat.h"

namespace engine::nav {
namespace {

// Recast objects must go back through Recast's own free functions; these deleters let unique_ptr
// do that on each early return of BuildTile.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Heights along a vertical line at (x, z) where it is inside the box; false when it misses.
bool VerticalSpan(const NavSolidBox& box, float x, float z, float& yMin, float& yMax) {
    // Clips the line against the box's three pairs of faces in the box's own frame. The line
    // starts at height 0 and its direction has length 1, so t is the world height itself. An
    // unrotated box centred at y = 2 with half height 1 gives origin y -2, hence t0 = 1 and t1 =
    // 3.
    const Quat inverse = box.rotation.Inverse();
    const Vec3 origin = inverse * (Vec3{x, 0.0f, z} - box.center);
    const Vec3 direction = inverse * Vec3::Up();
    float tMin = -1e30f;
    float tMax = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float h = box.halfExtents[axis];
        // The line runs parallel to this pair of faces, so dividing by d would be meaningless: it
        // either lies outside them and misses the box, or they set no limit.
        if (std::fabs(d) < 1e-6f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        // A negative d meets the far face first, so the two are put in order before narrowing the
        // range.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    yMin = tMin;
    yMax = tMax;
    return true;
}

}  // namespace

// The geometry is kept by reference: it must outlive the rasterizer, and its triangles must not
// change, because triangleAreas_ is indexed by triangle number.
NavTileRasterizer::NavTileRasterizer(const NavGeometry& geometry, const NavBuildSettings& settings,
                                     const Vec3& boundsMin, const Vec3& boundsMax)
    : geometry_(geometry) {
    rcConfig& c = config_;
    c.cs = settings.cellSize;
    c.ch = settings.cellHeight;
    c.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never makes the agent
    // smaller or a better climber. With 0.25 cells in both directions, a height of 1.8 becomes 8,
    // a climb of 0.4 becomes 1 and a radius of 0.6 becomes 3.
    c.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / c.cs);
    c.maxSimplificationError = settings.edgeMaxError;
    // The region settings are side lengths in cells, while Recast expects areas, so 8 becomes 64.
    c.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    c.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    c.maxVertsPerPoly = settings.maxVertsPerPoly;
    c.tileSize = settings.tileSizeCells;
    // Erosion near a tile's edge needs the geometry beyond it, so the border covers the agent
    // radius plus three spare cells. A radius of 2 and a tile of 48 cells give a border of 5 and a
    // grid 58 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    c.bmin[0] = boundsMin.x;
    c.bmin[1] = boundsMin.y;
    c.bmin[2] = boundsMin.z;
    c.bmax[0] = boundsMax.x;
    c.bmax[1] = boundsMax.y;
    c.bmax[2] = boundsMax.z;

    // Recast only writes the triangles it finds walkable, so the others rely on this zero to count
    // as unwalkable.
    triangleAreas_.assign(static_cast<std::size_t>(geometry.TriangleCount()), 0);
    rcMarkWalkableTriangles(&context_, c.walkableSlopeAngle, geometry.Vertices().data(), geometry.VertexCount(),
                            geometry.Triangles().data(), geometry.TriangleCount(), triangleAreas_.data());
}

void NavTileRasterizer::SelectTriangles(const float* tileMin, const float* tileMax) {
    tileTriangles_.clear();
    tileAreas_.clear();
    const std::vector<float>& v = geometry_.Vertices();
    const std::vector<int>& tris = geometry_.Triangles();
    for (int t = 0; t < geometry_.TriangleCount(); ++t) {
        float minX = 1e30f;
        float maxX = -1e30f;
        float minZ = 1e30f;
        float maxZ = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const int i = tris[static_cast<std::size_t>(t * 3 + k)];
            minX = std::min(minX, v[static_cast<std::size_t>(i * 3)]);
            maxX = std::max(maxX, v[static_cast<std::size_t>(i * 3)]);
            minZ = std::min(minZ, v[static_cast<std::size_t>(i * 3 + 2)]);
            maxZ = std::max(maxZ, v[static_cast<std::size_t>(i * 3 + 2)]);
        }
        // Compares bounding rectangles in x and z only; height plays no part. Triangles that
        // merely touch the edge are kept, and Recast clips whatever reaches outside the grid.
        if (maxX < tileMin[0] || minX > tileMax[0] || maxZ < tileMin[2] || minZ > tileMax[2]) continue;
        for (int k = 0; k < 3; ++k) tileTriangles_.push_back(tris[static_cast<std::size_t>(t * 3 + k)]);
        // Stays parallel to tileTriangles_: one area for every three indices.
        tileAreas_.push_back(triangleAreas_[static_cast<std::size_t>(t)]);
    }
}

// Fills each column under a solid box's top with an unwalkable span. Merged with the top
// face's walkable span it leaves the top as floor and covers the ground beneath the box.
void NavTileRasterizer::AddSolidBoxes(rcHeightfield& heightfield) {
    const float cs = heightfield.cs;
    const float ch = heightfield.ch;
    for (const NavSolidBox& box : geometry_.SolidBoxes()) {
        // The half diagonal bounds the box under any rotation. A box beyond the grid ends up with
        // the first index above the last, so its loops do not run.
        const float reach = box.halfExtents.Length();
        const int x0 = std::max(0, static_cast<int>(std::floor((box.center.x - reach - heightfield.bmin[0]) / cs)));
        const int x1 = std::min(heightfield.width - 1,
                                static_cast<int>(std::ceil((box.center.x + reach - heightfield.bmin[0]) / cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((box.center.z - reach - heightfield.bmin[2]) / cs)));
        const int z1 = std::min(heightfield.height - 1,
                                static_cast<int>(std::ceil((box.center.z + reach - heightfield.bmin[2]) / cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                float yMin = 0.0f;
                float yMax = 0.0f;
                const float wx = heightfield.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
                const float wz = heightfield.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
                if (!VerticalSpan(box, wx, wz, yMin, yMax)) continue;
                // Rounds outwards to whole voxels and keeps the span at least one voxel high. With
                // the grid's floor at 0 and a cell height of 0.25, a box from 1.1 to 2.3 fills
                // voxels 4 to 10.
                const int low = std::clamp(static_cast<int>(std::floor((yMin - heightfield.bmin[1]) / ch)), 0,
                                           RC_SPAN_MAX_HEIGHT);
                const int high = std::clamp(static_cast<int>(std::ceil((yMax - heightfield.bmin[1]) / ch)), low + 1,
                                            RC_SPAN_MAX_HEIGHT);
                // When spans merge with tops no further apart than the climb, Recast keeps the
                // higher area value, so the null area does not erase a walkable top face.
                rcAddSpan(&context_, heightfield, x, z, static_cast<unsigned short>(low),
                          static_cast<unsigned short>(high), RC_NULL_AREA, config_.walkableClimb);
            }
        }
    }
}

// `ty` counts tiles along z. A tile with nothing to walk on returns 0, which is not a failure.
int NavTileRasterizer::BuildTile(int tx, int ty, dtTileCache& cache, dtTileCacheCompressor& compressor) {
    rcConfig c = config_;
    // With 48 cells of 0.25, a tile is 12 units wide: tile 2 of a mesh starting at 0 covers 24 to
    // 36, and a border of 5 cells widens that to 22.75 to 37.25. The y bounds stay those of the
    // whole mesh, so heights in all tiles share one scale.
    const float tileWorld = static_cast<float>(c.tileSize) * c.cs;
    c.bmin[0] = config_.bmin[0] + static_cast<float>(tx) * tileWorld;
    c.bmin[2] = config_.bmin[2] + static_cast<float>(ty) * tileWorld;
    c.bmax[0] = c.bmin[0] + tileWorld;
    c.bmax[2] = c.bmin[2] + tileWorld;
    c.bmin[0] -= static_cast<float>(c.borderSize) * c.cs;
    c.bmin[2] -= static_cast<float>(c.borderSize) * c.cs;
    c.bmax[0] += static_cast<float>(c.borderSize) * c.cs;
    c.bmax[2] += static_cast<float>(c.borderSize) * c.cs;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context_, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        spdlog::error("Navigation bake: no heightfield for tile {},{}", tx, ty);
        return -1;
    }
    // Uses the widened bounds, so geometry in the border takes part in filtering and erosion.
    SelectTriangles(c.bmin, c.bmax);
    if (!tileAreas_.empty() &&
        !rcRasterizeTriangles(&context_, geometry_.Vertices().data(), geometry_.VertexCount(), tileTriangles_.data(),
                              tileAreas_.data(), static_cast<int>(tileAreas_.size()), *solid, c.walkableClimb)) {
        spdlog::error("Navigation bake: rasterising tile {},{} failed", tx, ty);
        return -1;
    }
    // Must come before the filters, which measure steps and headroom from the finished spans.
    AddSolidBoxes(*solid);

    // This filter can turn low obstacles walkable again, so it runs first; otherwise it would undo
    // what the ledge filter removes.
    rcFilterLowHangingWalkableObstacles(&context_, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context_, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context_, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context_, c.walkableHeight, c.walkableClimb, *solid, *compact)) {
        spdlog::error("Navigation bake: no compact heightfield for tile {},{}", tx, ty);
        return -1;
    }
    solid.reset();
    // Pulls the floor back from walls and drops by the agent radius, so what remains is where the
    // agent's centre may be.
    if (!rcErodeWalkableArea(&context_, c.walkableRadius, *compact)) {
        spdlog::error("Navigation bake: eroding tile {},{} failed", tx, ty);
        return -1;
    }
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
    // Splits floors lying above one another into separate flat layers and leaves the border out of
    // them.
    if (!layers || !rcBuildHeightfieldLayers(&context_, *compact, c.borderSize, c.walkableHeight, *layers)) {
        spdlog::error("Navigation bake: building layers of tile {},{} failed", tx, ty);
        return -1;
    }

    int added = 0;
    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The header holds these in single bytes, so the tile size must not exceed 255 cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                                 &dataSize))) {
            spdlog::error("Navigation bake: storing layer {} of tile {},{} failed", i, tx, ty);
            continue;
        }
        // The flag makes the cache the owner of `data`, but only if the call succeeds; after a
        // failure it must be freed here. The remaining layers are still tried, so the returned
        // count can be lower than the number of layers built.
        if (dtStatusFailed(cache.addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            spdlog::warn("Navigation bake: tile cache full at tile {},{} layer {}; raise expectedLayersPerTile", tx,
                         ty, i);
            continue;
        }
        ++added;
    }
    return added;
}

}  // namespace engine::nav
