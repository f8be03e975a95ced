#pragma once

#include <DetourTileCache.h>

namespace engine::nav {

inline constexpr unsigned short kNavPolyWalk = 0x01;

// Gives every walkable polygon of a rebuilt tile the walk flag; Detour's default query
// filter skips polygons without flags.
class NavPolyFlagsProcess final : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace engine::nav
