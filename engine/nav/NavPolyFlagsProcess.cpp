#include "engine/nav/NavPolyFlagsProcess.h"

#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

namespace engine::nav {

void NavPolyFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                  unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Carved cells never become polygons, so every polygon here is floor; area 0 is
        // the default area of the query filter.
        polyFlags[i] = kNavPolyWalk;
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
    }
}

}  // namespace engine::nav
