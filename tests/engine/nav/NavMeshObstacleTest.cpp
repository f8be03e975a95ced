/*
 * Checks that a baked NavMesh can be changed at run time by adding and removing obstacles. Both
 * calls only queue work: paths and samples change once Update has been called often enough or
 * FinishPendingUpdates has done it all at once. Carved holes are wider than the obstacle by the 1
 * m agent radius. Further tests cover the obstacle limit, moved meshes and solid boxes baked in at
 * an angle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "NavTestLevels.h"

namespace engine::nav {
namespace {

// Each test gets a newly baked floor. The route runs straight along x through the origin, where
// the tests place their obstacles, so an open path has exactly two corners.
class NavMeshObstacle : public ::testing::Test {
protected:
    NavMesh mesh_ = NavMesh::Bake(test::Floor(40.0f));
    const Vec3 from_{-10, 0, 0};
    const Vec3 to_{10, 0, 0};
};

TEST_F(NavMeshObstacle, BoxObstacleChangesThePathUntilRemoved) {
    const NavPath before = mesh_.CalculatePath(from_, to_);
    ASSERT_EQ(before.status, NavPathStatus::Complete);
    ASSERT_EQ(before.corners.size(), 2u);

    const NavObstacleId box = mesh_.AddBoxObstacle({0, 0.5f, 0}, {4, 1, 12});  // 12 m across the path
    ASSERT_FALSE(box.IsNone());
    EXPECT_TRUE(mesh_.HasPendingUpdates());
    EXPECT_EQ(mesh_.CalculatePath(from_, to_).corners.size(), 2u);  // not carved before an update
    mesh_.FinishPendingUpdates();
    EXPECT_FALSE(mesh_.HasPendingUpdates());

    const NavPath around = mesh_.CalculatePath(from_, to_);
    ASSERT_EQ(around.status, NavPathStatus::Complete);
    EXPECT_GT(around.corners.size(), 2u);
    // The box reaches z = 6 and its hole z = 7, so a detour is two slanted legs over 10 m in x and
    // about 6.7 m in z. That is roughly 24 m, less 1 m of tolerance, against 20 m for the straight
    // line.
    EXPECT_GT(test::PathLength(around.corners), 2.0f * std::sqrt(100.0f + 6.7f * 6.7f) - 1.0f);
    for (std::size_t i = 1; i + 1 < around.corners.size(); ++i) {
        // Clear of the box by the agent radius.
        EXPECT_GE(std::fabs(around.corners[i].z), 7.0f - 0.35f) << around.corners[i].x;
    }
    // The hole reaches 3 m from the centre along x, so no floor lies within 1 m.
    EXPECT_FALSE(mesh_.SamplePosition({0, 0, 0}, 1.0f).has_value());

    mesh_.RemoveObstacle(box);
    mesh_.FinishPendingUpdates();
    const NavPath after = mesh_.CalculatePath(from_, to_);
    EXPECT_EQ(after.corners.size(), 2u);
    EXPECT_EQ(mesh_.ObstacleCount(), 0);
    mesh_.RemoveObstacle(box);  // twice: harmless
    mesh_.FinishPendingUpdates();
}

TEST_F(NavMeshObstacle, CylinderObstacleIsCarvedOverUpdates) {
    const NavObstacleId cylinder = mesh_.AddCylinderObstacle({0, -0.5f, 0}, 3.0f, 2.0f);
    ASSERT_FALSE(cylinder.IsNone());
    // One update may not finish the carving, so several are allowed; the bound of ten keeps a
    // stuck update from hanging the test.
    for (int frame = 0; frame < 10 && mesh_.HasPendingUpdates(); ++frame) mesh_.Update(0.016f);
    EXPECT_FALSE(mesh_.HasPendingUpdates());
    EXPECT_EQ(mesh_.ObstacleCount(), 1);
    const NavPath around = mesh_.CalculatePath(from_, to_);
    EXPECT_GT(around.corners.size(), 2u);
    // The hole ends at z = 4, 2 m from this point, while the floor's outer edge is about 13 m
    // away.
    const auto edge = mesh_.FindDistanceToEdge({0, 0, 6});
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(edge->distance, 2.0f, 0.5f);  // the hole (3 m + 1 m radius) is the closest edge
}

TEST_F(NavMeshObstacle, ObstacleLimitIsReportedNotFatal) {
    NavBuildSettings settings;
    settings.maxObstacles = 2;
    NavMesh small = NavMesh::Bake(test::Floor(20.0f), settings);
    EXPECT_FALSE(small.AddCylinderObstacle({-5, 0, 0}, 1, 1).IsNone());
    EXPECT_FALSE(small.AddCylinderObstacle({5, 0, 0}, 1, 1).IsNone());
    // The third obstacle exceeds the limit of two: the caller gets the none id, no exception, and
    // the first two remain.
    EXPECT_TRUE(small.AddCylinderObstacle({0, 0, 5}, 1, 1).IsNone());
    small.FinishPendingUpdates();
    EXPECT_EQ(small.ObstacleCount(), 2);
}

}  // namespace
}  // namespace engine::nav

namespace engine::nav {
namespace {

TEST(NavMeshMove, MovedMeshKeepsItsTileCacheWorking) {
    NavMesh first = NavMesh::Bake(test::Floor(30.0f));
    // The mesh passes through both move construction and move assignment. Adding and carving
    // afterwards fails if anything inside still refers to an object it was moved out of.
    NavMesh moved = std::move(first);
    NavMesh target;
    target = std::move(moved);
    const NavObstacleId id = target.AddBoxObstacle({0, 0, 0}, {2, 2, 10}, 45.0f);
    ASSERT_FALSE(id.IsNone());
    target.FinishPendingUpdates();
    EXPECT_FALSE(target.SamplePosition({0, 0, 0}, 0.5f).has_value());
    EXPECT_GT(target.CalculatePath({-8, 0, 0}, {8, 0, 0}).corners.size(), 2u);
}

TEST(NavMeshMove, TurnedSolidBoxCoversItsTurnedFootprint) {
    NavGeometry geometry = test::Floor(40.0f);
    // +45 degrees about up turns the wall's x axis towards (1, 0, -1).
    geometry.AddBox({0, 1, 0}, {16, 2, 2}, Quat::Euler(0, 45, 0));
    NavMesh mesh = NavMesh::Bake(geometry);
    // This point is about 4.2 m along the turned wall, whose half length is 8 m. Had the turn been
    // ignored, it would lie 3 m to the side, clear of the hole.
    EXPECT_FALSE(mesh.SamplePosition({3, 0, -3}, 0.5f).has_value());  // under the wall
    // A turn in the wrong direction would put the wall over this point, about 7.1 m from the
    // centre.
    EXPECT_TRUE(mesh.SamplePosition({5, 0, 5}, 0.5f).has_value());     // beside it
    // The two ends face each other across the middle of the wall, so the path must bend around one
    // of its ends.
    const NavPath path = mesh.CalculatePath({4, 0, 4}, {-4, 0, -4});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u);
}

}  // namespace
}  // namespace engine::nav

namespace engine::nav {
namespace {

TEST(NavMeshRemove, RemovingTwiceBeforeAnUpdateIsHarmless) {
    NavMesh mesh = NavMesh::Bake(test::Floor(30.0f));
    const NavObstacleId first = mesh.AddCylinderObstacle({0, 0, 0}, 2, 2);
    const NavObstacleId second = mesh.AddCylinderObstacle({6, 0, 6}, 1, 2);
    mesh.FinishPendingUpdates();
    mesh.RemoveObstacle(first);
    // The first removal is still pending here, so the repeat meets an obstacle already on its way
    // out. It must neither lower the count twice nor disturb the second obstacle.
    mesh.RemoveObstacle(first);
    mesh.FinishPendingUpdates();
    EXPECT_EQ(mesh.ObstacleCount(), 1);
    // The floor at the origin is walkable again, while the hole at (6, 6) is still there.
    EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, 0.5f).has_value());
    EXPECT_FALSE(mesh.SamplePosition({6, 0, 6}, 0.5f).has_value());
    mesh.RemoveObstacle(second);
    mesh.FinishPendingUpdates();
    EXPECT_EQ(mesh.ObstacleCount(), 0);
}

}  // namespace
}  // namespace engine::nav
