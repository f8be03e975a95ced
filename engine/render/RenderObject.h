#pragma once

#include "engine/math/Mat4.h"
#include "engine/render/Handle.h"
#include "engine/render/MeshData.h"

namespace engine::render {

// A mesh drawn with a material at a world matrix the owner keeps up to date.
struct RenderObject {
    MeshHandle mesh{};
    MaterialHandle material{};
    Mat4 world{};
    bool visible = true;
    bool castShadows = true;
    bool receiveShadows = true;
    // World-space box of the mesh under `world`, refreshed by the world on every change.
    Bounds worldBounds{};
};

}  // namespace engine::render
