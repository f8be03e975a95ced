/*
 * Checks how an index range is classified: 1 or -1 for a closed surface, depending on its winding,
 * and 0 for one that is open or invalid. Built-in primitives supply the meshes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ClosedSurface.h"
#include "engine/render/Primitives.h"

namespace engine::render {
namespace {

SubMesh Whole(const MeshData& m) { return {0, static_cast<std::uint32_t>(m.indices.size())}; }

// The box is wound the other way round from the round primitives.
TEST(ClosedSurfaceTest, PrimitivesReadAsClosedWithTheirWindingOrOpen) {
    struct Case {
        PrimitiveType type;
        int orientation;
    };
    for (const Case c : {Case{PrimitiveType::Box, -1}, Case{PrimitiveType::Cylinder, 1}, Case{PrimitiveType::Sphere, 1},
                         Case{PrimitiveType::Capsule, 1}, Case{PrimitiveType::HexagonPrism, 1},
                         Case{PrimitiveType::Plane, 0}}) {
        const MeshData m = Primitives::Make(c.type);
        EXPECT_EQ(ClosedSurfaceOrientation(m, Whole(m)), c.orientation) << static_cast<int>(c.type);
    }
}

TEST(ClosedSurfaceTest, ReversedWindingFlipsTheOrientation) {
    MeshData m = Primitives::Box();
    // Swapping two corners reverses each triangle, which turns the box from -1 to 1.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
    EXPECT_EQ(ClosedSurfaceOrientation(m, Whole(m)), 1);
}

TEST(ClosedSurfaceTest, BoxWithAFaceMissingOrOutOfRangeIsNotClosed) {
    const MeshData m = Primitives::Box();
    // Leaves out the first six indices, two triangles, so the surface has a hole.
    EXPECT_EQ(ClosedSurfaceOrientation(m, {6, static_cast<std::uint32_t>(m.indices.size()) - 6}), 0);
    // Three indices more than the mesh has must give 0, not a read past the end.
    EXPECT_EQ(ClosedSurfaceOrientation(m, {0, static_cast<std::uint32_t>(m.indices.size()) + 3}), 0);
}

}  // namespace
}  // namespace engine::render
