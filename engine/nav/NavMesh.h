#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavHit.h"
#include "engine/nav/NavObstacleId.h"
#include "engine/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;
struct dtTileCacheAlloc;

namespace engine::nav {

class NavPassThroughCompressor;
class NavPolyFlagsProcess;

// A tiled navmesh baked from a level's walkable geometry, with runtime obstacles through a
// tile cache. An empty bake (no walkable geometry) gives a mesh whose queries all fail.
// Main thread only; queries reuse internal buffers and allocate nothing.
class NavMesh {
public:
    // Throws NavConfigError when a setting is out of range; logs and returns an empty mesh
    // when nothing is walkable.
    static NavMesh Bake(const NavGeometry& geometry, const NavBuildSettings& settings = {});

    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    bool IsEmpty() const;
    int PolygonCount() const;
    const NavBuildSettings& Settings() const { return settings_; }

    // The nearest point of the mesh within `maxDistance` of `point`, or none.
    std::optional<NavHit> SamplePosition(const Vec3& point, float maxDistance) const;
    // A corner path between the points of the mesh nearest to `from` and `to` (searched
    // within the settings' queryHalfExtents).
    NavPath CalculatePath(const Vec3& from, const Vec3& to) const;
    // Same, refilling `path` (its capacity is kept, so steady use allocates nothing).
    NavPathStatus CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) const;
    // The closest mesh boundary within `maxRadius` of the mesh point nearest to `point`.
    std::optional<NavEdgeHit> FindDistanceToEdge(const Vec3& point, float maxRadius = 100.0f) const;

    // Runtime obstacles carve the mesh over the next Update() calls (or at once with
    // FinishPendingUpdates()), grown by the agent radius as baked walls are, so agent
    // centres keep clear of them. None is returned when the mesh is empty or full.
    // A box of full `size` turned by `yawDegrees` about the vertical axis.
    NavObstacleId AddBoxObstacle(const Vec3& center, const Vec3& size, float yawDegrees = 0.0f);
    // A vertical cylinder standing on `base`.
    NavObstacleId AddCylinderObstacle(const Vec3& base, float radius, float height);
    // Removing a removed or unknown obstacle does nothing.
    void RemoveObstacle(NavObstacleId id);
    int ObstacleCount() const;
    // Rebuilds a bounded number of touched tiles; call once per frame.
    void Update(float deltaSeconds = 0.0f);
    bool HasPendingUpdates() const;
    void FinishPendingUpdates();

private:
    struct Detour;

    unsigned int NearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const;
    NavObstacleId Submit(const std::function<unsigned int(unsigned int*)>& add);

    NavBuildSettings settings_;
    std::unique_ptr<Detour> detour_;
    bool pending_ = false;
};

}  // namespace engine::nav
