#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "gameplay/match/NavMeshResurrectionController.h"

namespace gameplay::match {
namespace {

// A flat square platform centred on the origin, 30 m unless told.
engine::nav::NavMesh Platform(float size = 30.0f) {
    engine::nav::NavGeometry geometry;
    geometry.AddQuad({0.0f, 0.0f, 0.0f}, size, size);
    return engine::nav::NavMesh::Bake(geometry);
}

// Every spot found lies on the mesh, clear of its edge by at least 0.8 of the safe distance.
TEST(NavMeshResurrection, ASafeSpotLiesOnTheMeshClearOfItsEdge) {
    core::utilities::RandomSource random(11);
    struct Case {
        float platform;
        engine::Vec3 centre;
        float radius;
    };
    // Across a wide level, from a car that died near the edge (pushed inward), from one that
    // fell below the platform.
    for (const Case& c : {Case{150.0f, {0, 0, 0}, NavMeshResurrectionController::SEARCH_RADIUS},
                          Case{30.0f, {12.0f, 0, 3}, 0.5f}, Case{30.0f, {10, -8, -10}, 1.0f}}) {
        const engine::nav::NavMesh mesh = Platform(c.platform);
        ASSERT_FALSE(mesh.IsEmpty());
        for (int draw = 0; draw < 10; ++draw) {
            const auto spot = NavMeshResurrectionController::FindSafeSpawnPosition(mesh, random, c.centre, c.radius,
                                                                                   NavMeshResurrectionController::SAFE_AREA);
            ASSERT_TRUE(spot.has_value()) << c.centre.x << "," << c.centre.z;
            EXPECT_LE(std::abs(spot->x), c.platform / 2);
            EXPECT_LE(std::abs(spot->z), c.platform / 2);
            EXPECT_NEAR(spot->y, 0.0f, 0.5f);
            const auto edge = mesh.FindDistanceToEdge(*spot);
            ASSERT_TRUE(edge.has_value());
            EXPECT_GE(edge->distance, 0.8f * NavMeshResurrectionController::SAFE_AREA - 0.05f);
        }
    }
}

TEST(NavMeshResurrection, NoSpotFarFromTheMeshOrOnAnEmptyMesh) {
    core::utilities::RandomSource random(3);
    const engine::nav::NavMesh mesh = Platform();
    EXPECT_FALSE(NavMeshResurrectionController::FindSafeSpawnPosition(mesh, random, {200, 0, 200}, 5.0f, 4.0f));
    EXPECT_FALSE(NavMeshResurrectionController::FindSafeSpawnPosition(engine::nav::NavMesh{}, random, {0, 0, 0}, 5.0f, 4.0f));
}

}  // namespace
}  // namespace gameplay::match
