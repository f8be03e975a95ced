/*
 * Bakes small test levels into navigation meshes and checks the paths and positions the meshes
 * return. A test builds its own geometry, bakes it and then queries the result, so nothing carries
 * over from one test to the next. The expected numbers come from the geometry and allow for the
 * agent radius, which keeps walkable ground back from walls and floor edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "NavTestLevels.h"

namespace engine::nav {
namespace {

TEST(NavMeshPath, StraightPathOnOpenFloorHasTwoCorners) {
    NavMesh mesh = NavMesh::Bake(test::Floor(40.0f));
    const NavPath path = mesh.CalculatePath({-10, 0, 3}, {10, 0, 3});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().x, -10.0f, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 10.0f, 0.05f);
}

TEST(NavMeshPath, GoesAroundASolidWall) {
    NavGeometry geometry = test::Floor(40.0f);
    geometry.AddBox({0, 1, 0}, {20, 2, 1});  // wall from x -10 to 10 across z 0
    NavMesh mesh = NavMesh::Bake(geometry);
    const NavPath path = mesh.CalculatePath({0, 0, -8}, {0, 0, 8});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // A route round the wall needs a turning corner besides its two ends. The length bound below
    // takes the turn at x 11: 2 * sqrt(121 + 64) is about 27.2, less 1 of slack, against 16 for
    // the straight line.
    ASSERT_GE(path.corners.size(), 3u);
    // Around an end of the wall plus the agent radius, never through it.
    EXPECT_GT(test::PathLength(path.corners), 2.0f * std::sqrt(11.0f * 11.0f + 8.0f * 8.0f) - 1.0f);
    for (const Vec3& corner : path.corners) EXPECT_FALSE(std::fabs(corner.x) < 10.5f && std::fabs(corner.z) < 1.0f);
    EXPECT_NEAR(path.corners.back().z, 8.0f, 0.05f);
}

TEST(NavMeshPath, UnreachableTargetGivesAPartialPathToTheClosestPoint) {
    NavGeometry geometry;
    // The two quads span x -15 to -5 and x 5 to 15.
    geometry.AddQuad({-10, 0, 0}, 10, 10);
    geometry.AddQuad({10, 0, 0}, 10, 10);  // a separate island 10 m away
    NavMesh mesh = NavMesh::Bake(geometry);
    const NavPath path = mesh.CalculatePath({-12, 0, 0}, {10, 0, 0});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().x, -6.0f, 0.5f);  // the island's eroded edge
}

TEST(NavMeshPath, EndsOffTheMeshGiveAnInvalidPath) {
    NavMesh mesh = NavMesh::Bake(test::Floor(20.0f));
    NavPath path;
    // A leftover corner shows that a failed query also clears the caller's path.
    path.corners.push_back({1, 2, 3});
    EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {50, 0, 0}, path), NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    // The start is over the floor but 30 above it, so height counts as well.
    EXPECT_EQ(mesh.CalculatePath({0, 30, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
}

TEST(NavMeshPath, TransformedMeshIsPlacedInTheWorld) {
    NavGeometry geometry;
    const Vec3 vertices[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // The winding makes both normals point up: (10,0,10) x (10,0,0) = (0,100,0).
    const int indices[] = {0, 2, 1, 0, 3, 2};
    geometry.AddMesh(vertices, indices, Mat4::Translation({100, 4, 0}));
    NavMesh mesh = NavMesh::Bake(geometry);
    const auto hit = mesh.SamplePosition({100, 4.5f, 0}, 1.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->position.y, 4.0f, 0.3f);
    // The place the vertices would occupy without the transform must be empty.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5.0f).has_value());
}

}  // namespace
}  // namespace engine::nav

namespace engine::nav {
namespace {

TEST(NavMeshPath, CrossesAnArenaOfManyTilesAroundCrates) {
    NavGeometry geometry = test::Floor(60.0f);
    geometry.AddBox({-12, 1, -12}, {6, 2, 6});
    geometry.AddBox({12, 1, 12}, {6, 2, 6});
    geometry.AddBox({0, 0.25f, 0}, {10, 0.5f, 10}, Quat::Euler(0, 30, 0));
    // Blocks the straight line between the path's ends, which would cross z 20 near x -1.6.
    geometry.AddBox({0, 1, 20}, {20, 2, 1});
    NavMesh mesh = NavMesh::Bake(geometry);
    const NavPath path = mesh.CalculatePath({-25, 0, -25}, {2, 0, 27});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().z, 27.0f, 0.05f);
    // The low platform is too high a step, so the path goes round it too.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // A segment lying on the platform would have its midpoint near the top, at y 0.5.
        const Vec3 mid = (path.corners[i - 1] + path.corners[i]) * 0.5f;
        EXPECT_LT(mid.y, 0.3f);
    }
    EXPECT_GT(path.corners.size(), 2u);
}

}  // namespace
}  // namespace engine::nav
