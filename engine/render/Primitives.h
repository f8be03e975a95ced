#pragma once

#include "engine/render/MeshData.h"

namespace engine::render {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, HexagonPrism, Plane };

// Built-in meshes, centred on the origin, y up. Sizes: box 1 x 1 x 1; sphere diameter 1;
// cylinder and capsule diameter 1, height 2; hexagon prism corner radius 0.5 (corners on
// +-x), height 1; plane 10 x 10 on y = 0 facing +y.
class Primitives {
public:
    static MeshData Make(PrimitiveType type);
    static MeshData Box();
    static MeshData Cylinder(int segments = 24);
    static MeshData Sphere(int segments = 24, int rings = 16);
    static MeshData Capsule(int segments = 24, int ringsPerCap = 8);
    static MeshData HexagonPrism();
    static MeshData Plane();
    // A ring prism of `sides` sides (flat shaded sides), radius to corners, height along y.
    static MeshData Prism(int sides, float radius, float height, bool smoothSides);
};

}  // namespace engine::render
