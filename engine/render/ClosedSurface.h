#pragma once

#include "engine/render/MeshData.h"

namespace engine::render {

// How the triangles of `range` close a volume: 0 when they do not (an edge, matched by
// position, is not shared by exactly one triangle running it the other way), otherwise the
// sign of the enclosed volume, +1 or -1, which tells which winding faces outward. While the
// camera is outside a closed surface its inward faces are hidden, so drawing can skip them.
// Degenerate triangles are ignored.
int ClosedSurfaceOrientation(const MeshData& mesh, const SubMesh& range);

}  // namespace engine::render
