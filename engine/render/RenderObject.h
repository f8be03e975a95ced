#pragma once

#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Handle.h"
#include "engine/render/MeshData.h"

namespace engine::render {

// A mesh drawn with a material at a world matrix the owner keeps up to date.
struct RenderObject {
    MaterialHandle MaterialOf(std::size_t subMesh) const {
        if (subMesh == 0) return material;
        return subMesh - 1 < subMeshMaterials.size() ? subMeshMaterials[subMesh - 1] : MaterialHandle{};
    }

    MeshHandle mesh{};
    // Material of sub-mesh 0.
    MaterialHandle material{};
    // Materials of sub-meshes 1, 2, ...; a sub-mesh past the end of this list is not drawn.
    std::vector<MaterialHandle> subMeshMaterials{};
    Mat4 world{};
    bool visible = true;
    bool castShadows = true;
    // Drawn in the shadow pass in place of `mesh` (a cheaper shape inside it); null: `mesh`.
    MeshHandle shadowMesh{};
    bool receiveShadows = true;
    // World-space box of the mesh under `world`, refreshed by the world on every change.
    Bounds worldBounds{};
};

}  // namespace engine::render
