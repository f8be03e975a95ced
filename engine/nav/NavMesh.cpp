/*
 * Bakes a tiled navmesh with Recast and Detour, answers queries on it and cuts obstacles into it
 * at run time. Bake validates the settings, rasterises tiles into a tile cache and builds navmesh
 * tiles from them. Queries first snap their points to the mesh through NearestPoly. Obstacle calls
 * queue a request and set pending_, and Update or FinishPendingUpdates carries the work through to
 * the mesh. A mesh with no detour_ or no polygons counts as empty, and its queries and obstacle
 * calls yield nothing.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <spdlog/spdlog.h>

#include "engine/math/MathUtil.h"
#include "engine/nav/NavConfigError.h"
#include "engine/nav/NavPassThroughCompressor.h"
#include "engine/nav/NavPolyFlagsProcess.h"
#include "engine/nav/NavTileRasterizer.h"

namespace engine::nav {
namespace {

// Capacity of the polygon corridor: a route through more polygons is cut short and reported as
// Partial.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
// Update() calls FinishPendingUpdates() allows before giving up; each rebuilds up to
// 64 tiles, so this covers every tile of a large level several times over.
constexpr int kMaxFinishSteps = 256;

struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct TileCacheDeleter {
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};

// Smallest power of two that is at least v: 36 gives 64, and 1 or less gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

}  // namespace

// The Detour objects and the helpers the tile cache keeps pointers to; heap-held so a
// moved NavMesh keeps them where the cache expects them.
struct NavMesh::Detour {
    // The three helpers come before tileCache, and navMesh before query, because members are
    // destroyed in reverse order: whatever holds a pointer goes before what it points to.
    dtTileCacheAlloc allocator;
    NavPassThroughCompressor compressor;
    NavPolyFlagsProcess meshProcess;
    std::unique_ptr<dtTileCache, TileCacheDeleter> tileCache;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    // Scratch buffers reused by the const path queries to avoid allocating per call. Two path
    // queries must therefore not run at the same time on one NavMesh.
    mutable std::vector<dtPolyRef> pathPolys = std::vector<dtPolyRef>(kMaxPathPolys);
    mutable std::vector<float> cornerPoints = std::vector<float>(kMaxCorners * 3);
    // Counted once at the end of Bake; obstacles do not change it, so a fully blocked mesh is
    // still not empty.
    int polygonCount = 0;
};

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

NavMesh NavMesh::Bake(const NavGeometry& geometry, const NavBuildSettings& settings) {
    settings.Validate();
    NavMesh mesh;
    mesh.settings_ = settings;
    if (geometry.IsEmpty()) {
        spdlog::warn("Navigation bake: no walkable geometry given; the navmesh is empty");
        return mesh;
    }

    // A margin of one agent around the geometry, and room above for agents on top.
    const Vec3 margin{settings.agentRadius * 2.0f, settings.agentHeight, settings.agentRadius * 2.0f};
    const Vec3 boundsMin = geometry.BoundsMin() - Vec3{margin.x, 0.1f, margin.z};
    const Vec3 boundsMax = geometry.BoundsMax() + margin;
    NavTileRasterizer rasterizer(geometry, settings, boundsMin, boundsMax);
    const rcConfig& config = rasterizer.Config();

    int gridWidth = 0;
    int gridHeight = 0;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &gridWidth, &gridHeight);
    const int tileSize = config.tileSize;
    // Rounds up so a partly filled edge tile is still built: 100 cells at 48 per tile give (100 +
    // 47) / 48 = 3.
    const int tilesX = (gridWidth + tileSize - 1) / tileSize;
    const int tilesZ = (gridHeight + tileSize - 1) / tileSize;
    // Tile slots are addressed by bits, hence the power of two: 3 x 3 tiles with 4 layers need 36,
    // which becomes 64 and 6 bits.
    const int maxTiles = NextPow2(tilesX * tilesZ * settings.expectedLayersPerTile);
    const int tileBits = std::min(Log2(maxTiles), 14);
    // Detour packs tile, polygon and a salt into a 32-bit reference and wants at least 10 bits of
    // salt, which leaves 22 to share. 6 tile bits leave 16 for polygons.
    const int polyBits = 22 - tileBits;
    // Fails only at the 14-bit cap: 64 x 64 tiles with 4 layers fill the 16384 slots exactly, and
    // one more row throws.
    if (tilesX * tilesZ * settings.expectedLayersPerTile > (1 << tileBits)) {
        throw NavConfigError("NavBuildSettings.tileSizeCells too small for a level of this size (" +
                             std::to_string(tilesX) + " x " + std::to_string(tilesZ) + " tiles)");
    }

    // Assembled aside and moved into the mesh at the very end, so an early return on failure
    // leaves detour_ null and the mesh empty.
    auto detour = std::make_unique<Detour>();
    detour->filter.setIncludeFlags(kNavPolyWalk);

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, config.bmin);
    cacheParams.cs = config.cs;
    cacheParams.ch = config.ch;
    cacheParams.width = tileSize;
    cacheParams.height = tileSize;
    // The tile cache takes agent sizes in world units, while rcConfig holds them in voxels, so
    // these come from settings.
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    cacheParams.maxSimplificationError = settings.edgeMaxError;
    cacheParams.maxTiles = tilesX * tilesZ * settings.expectedLayersPerTile;
    cacheParams.maxObstacles = settings.maxObstacles;
    detour->tileCache.reset(dtAllocTileCache());
    if (!detour->tileCache || dtStatusFailed(detour->tileCache->init(&cacheParams, &detour->allocator,
                                                                     &detour->compressor, &detour->meshProcess))) {
        spdlog::error("Navigation bake: the tile cache could not be set up; the navmesh is empty");
        return mesh;
    }

    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, config.bmin);
    meshParams.tileWidth = static_cast<float>(tileSize) * config.cs;
    meshParams.tileHeight = static_cast<float>(tileSize) * config.cs;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    detour->navMesh.reset(dtAllocNavMesh());
    if (!detour->navMesh || dtStatusFailed(detour->navMesh->init(&meshParams))) {
        spdlog::error("Navigation bake: the navmesh could not be set up; the navmesh is empty");
        return mesh;
    }
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->query || dtStatusFailed(detour->query->init(detour->navMesh.get(), settings.maxSearchNodes))) {
        spdlog::error("Navigation bake: the navmesh query could not be set up; the navmesh is empty");
        return mesh;
    }

    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            // The layers must be in the cache before navmesh tiles can be built from them; a tile
            // for which BuildTile reports 0 is skipped.
            if (rasterizer.BuildTile(x, z, *detour->tileCache, detour->compressor) > 0) {
                detour->tileCache->buildNavMeshTilesAt(x, z, detour->navMesh.get());
            }
        }
    }

    // The const reference is needed: dtNavMesh offers getTile publicly only in its const form.
    const dtNavMesh& built = *detour->navMesh;
    for (int i = 0; i < built.getMaxTiles(); ++i) {
        const dtMeshTile* tile = built.getTile(i);
        if (tile && tile->header) detour->polygonCount += tile->header->polyCount;
    }
    if (detour->polygonCount == 0) {
        spdlog::warn("Navigation bake: nothing in the geometry is walkable; the navmesh is empty");
    }
    mesh.detour_ = std::move(detour);
    return mesh;
}

bool NavMesh::IsEmpty() const { return !detour_ || detour_->polygonCount == 0; }

int NavMesh::PolygonCount() const { return detour_ ? detour_->polygonCount : 0; }

// Returns 0 when nothing is found. Callers must test for that before touching detour_, which may
// be null.
unsigned int NavMesh::NearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const {
    if (IsEmpty()) return 0;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float found[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    // Detour reports success with ref 0 when the box holds no polygon, so the status alone does
    // not tell a hit.
    if (dtStatusFailed(detour_->query->findNearestPoly(center, extents, &detour_->filter, &ref, found))) return 0;
    nearest = {found[0], found[1], found[2]};
    return ref;
}

std::optional<NavHit> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
    // Written as a negation so that NaN is refused too.
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
    Vec3 nearest;
    if (NearestPoly(point, {maxDistance, maxDistance, maxDistance}, nearest) == 0) return std::nullopt;
    const float distance = Distance(point, nearest);
    // The search box reaches further at its corners than the radius: for 2 the corner is 3.46
    // away.
    if (distance > maxDistance) return std::nullopt;
    return NavHit{nearest, distance};
}

NavPath NavMesh::CalculatePath(const Vec3& from, const Vec3& to) const {
    NavPath path;
    CalculatePath(from, to, path);
    return path;
}

NavPathStatus NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) const {
    // Reset first, so that the early returns leave an empty Invalid path.
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    Vec3 start;
    Vec3 end;
    const dtPolyRef startRef = NearestPoly(from, settings_.queryHalfExtents, start);
    const dtPolyRef endRef = NearestPoly(to, settings_.queryHalfExtents, end);
    if (startRef == 0 || endRef == 0) return path.status;

    const dtNavMeshQuery& query = *detour_->query;
    const float startPos[3] = {start.x, start.y, start.z};
    float endPos[3] = {end.x, end.y, end.z};
    int polyCount = 0;
    // When the goal cannot be reached, findPath still succeeds with a corridor to the polygon
    // nearest it, so the last polygon decides what was achieved.
    const dtStatus found = query.findPath(startRef, endRef, startPos, endPos, &detour_->filter,
                                          detour_->pathPolys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return path.status;
    const dtPolyRef lastRef = detour_->pathPolys[static_cast<std::size_t>(polyCount - 1)];
    const bool complete = lastRef == endRef && !dtStatusDetail(found, DT_BUFFER_TOO_SMALL);
    if (lastRef != endRef) {
        float closest[3];
        // Pulls the goal back onto the last polygon reached, so the corners end on the corridor.
        if (dtStatusSucceed(query.closestPointOnPoly(lastRef, endPos, closest, nullptr))) dtVcopy(endPos, closest);
    }
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(startPos, endPos, detour_->pathPolys.data(), polyCount,
                                              detour_->cornerPoints.data(), nullptr, nullptr, &cornerCount,
                                              kMaxCorners)) ||
        cornerCount == 0) {
        return path.status;
    }
    for (int i = 0; i < cornerCount; ++i) {
        const float* p = &detour_->cornerPoints[static_cast<std::size_t>(i * 3)];
        path.corners.push_back({p[0], p[1], p[2]});
    }
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path.status;
}

std::optional<NavEdgeHit> NavMesh::FindDistanceToEdge(const Vec3& point, float maxRadius) const {
    if (!(maxRadius > 0.0f) || !std::isfinite(maxRadius)) return std::nullopt;
    Vec3 start;
    const dtPolyRef ref = NearestPoly(point, settings_.queryHalfExtents, start);
    if (ref == 0) return std::nullopt;
    const float center[3] = {start.x, start.y, start.z};
    float distance = maxRadius;
    float hitPos[3] = {start.x, start.y, start.z};
    float hitNormal[3] = {0.0f, 0.0f, 0.0f};
    if (dtStatusFailed(
            detour_->query->findDistanceToWall(ref, center, maxRadius, &detour_->filter, &distance, hitPos, hitNormal))) {
        return std::nullopt;
    }
    // Detour returns the radius itself when no edge is in reach, so equality means nothing was
    // found.
    if (distance >= maxRadius) return std::nullopt;
    // Drops the vertical part. Normalized gives zero when no usable direction is left, as with a
    // point on the edge.
    const Vec3 flatNormal = Vec3{hitNormal[0], 0.0f, hitNormal[2]}.Normalized();
    return NavEdgeHit{{hitPos[0], hitPos[1], hitPos[2]}, flatNormal, distance};
}

// Takes the add as a callable so that it can be repeated after a full queue has been processed. An
// empty mesh or a failed add gives an empty id.
NavObstacleId NavMesh::Submit(const std::function<unsigned int(unsigned int*)>& add) {
    if (IsEmpty()) return {};
    dtObstacleRef ref = 0;
    dtStatus status = add(&ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL) && ref == 0) {
        // The request queue is full: process it and try once more.
        detour_->tileCache->update(0.0f, detour_->navMesh.get());
        status = add(&ref);
    }
    if (dtStatusFailed(status) || ref == 0) {
        spdlog::warn("Navigation obstacle not added: {} obstacles is the limit (NavBuildSettings.maxObstacles)",
                     settings_.maxObstacles);
        return {};
    }
    // The id can be used at once, but the obstacle shapes the mesh only after the cache has been
    // updated.
    pending_ = true;
    return {ref};
}

NavObstacleId NavMesh::AddBoxObstacle(const Vec3& center, const Vec3& size, float yawDegrees) {
    // Grown sideways by the agent radius, since paths are for the agent's centre: a box 2 wide
    // with radius 1 gets a half extent of 2. Height is left alone.
    const Vec3 halfExtents{size.x * 0.5f + settings_.agentRadius, size.y * 0.5f, size.z * 0.5f + settings_.agentRadius};
    return Submit([&](unsigned int* ref) -> unsigned int {
        // This overload takes minimum and maximum corners; the one below takes centre, half
        // extents and radians.
        if (yawDegrees == 0.0f) {
            const float bmin[3] = {center.x - halfExtents.x, center.y - halfExtents.y, center.z - halfExtents.z};
            const float bmax[3] = {center.x + halfExtents.x, center.y + halfExtents.y, center.z + halfExtents.z};
            return detour_->tileCache->addBoxObstacle(bmin, bmax, ref);
        }
        const float c[3] = {center.x, center.y, center.z};
        const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        return detour_->tileCache->addBoxObstacle(c, h, yawDegrees * kDegToRad, ref);
    });
}

NavObstacleId NavMesh::AddCylinderObstacle(const Vec3& base, float radius, float height) {
    return Submit([&](unsigned int* ref) -> unsigned int {
        const float pos[3] = {base.x, base.y, base.z};
        return detour_->tileCache->addObstacle(pos, radius + settings_.agentRadius, height, ref);
    });
}

void NavMesh::RemoveObstacle(NavObstacleId id) {
    if (id.IsNone() || IsEmpty()) return;
    const dtTileCacheObstacle* obstacle = detour_->tileCache->getObstacleByRef(id.value);
    // An unknown id, an emptied slot or an obstacle already being removed is left alone without a
    // warning.
    if (!obstacle || obstacle->state == DT_OBSTACLE_EMPTY || obstacle->state == DT_OBSTACLE_REMOVING) return;
    dtStatus status = detour_->tileCache->removeObstacle(id.value);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        detour_->tileCache->update(0.0f, detour_->navMesh.get());
        status = detour_->tileCache->removeObstacle(id.value);
    }
    if (dtStatusFailed(status)) {
        spdlog::warn("Navigation obstacle {} could not be removed", id.value);
        return;
    }
    pending_ = true;
}

int NavMesh::ObstacleCount() const {
    if (IsEmpty()) return 0;
    int count = 0;
    const dtTileCache& cache = *detour_->tileCache;
    for (int i = 0; i < cache.getObstacleCount(); ++i) {
        const dtTileCacheObstacle* obstacle = cache.getObstacle(i);
        // Includes obstacles still being cut into the mesh; slots that are empty or being removed
        // are left out.
        if (obstacle->state == DT_OBSTACLE_PROCESSING || obstacle->state == DT_OBSTACLE_PROCESSED) ++count;
    }
    return count;
}

void NavMesh::Update(float deltaSeconds) {
    if (IsEmpty() || !pending_) return;
    bool upToDate = false;
    // One call may finish only part of the work, so pending_ stays set until the cache reports
    // itself up to date. Keep calling while updates are pending.
    detour_->tileCache->update(deltaSeconds, detour_->navMesh.get(), &upToDate);
    pending_ = !upToDate;
}

bool NavMesh::HasPendingUpdates() const { return pending_; }

void NavMesh::FinishPendingUpdates() {
    // Stops as soon as Update clears pending_; the cap keeps the loop from running on if it never
    // does.
    for (int i = 0; i < kMaxFinishSteps && pending_; ++i) Update(0.0f);
    if (pending_) spdlog::warn("Navigation obstacles still pending after {} tile cache updates", kMaxFinishSteps);
}

}  // namespace engine::nav
