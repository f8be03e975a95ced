/*
 * Bakes small levels into a NavMesh and checks what its queries answer, including for input that
 * yields no mesh at all. Geometry and build settings go into Bake, which throws NavConfigError for
 * a setting out of range but returns an empty mesh when there is nothing to walk on. Queries
 * report failure through an empty optional or a path status. Walkable area ends one agent radius
 * (1 m) inside the real border, so the expected positions are offset by that much.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavConfigError.h"
#include "engine/nav/NavMesh.h"
#include "NavTestLevels.h"

namespace engine::nav {
namespace {

TEST(NavMeshBake, EmptyGeometryGivesAMeshWhoseQueriesFailCleanly) {
    NavMesh mesh = NavMesh::Bake(NavGeometry{});
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 100.0f).has_value());
    EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
    EXPECT_FALSE(mesh.FindDistanceToEdge({0, 0, 0}).has_value());
    // With no mesh to carve, adding yields the none id. Removing an id that was never handed out
    // and updating must do nothing.
    EXPECT_TRUE(mesh.AddBoxObstacle({0, 0, 0}, {1, 1, 1}).IsNone());
    mesh.RemoveObstacle(NavObstacleId{7});
    mesh.Update(0.1f);
    mesh.FinishPendingUpdates();
    EXPECT_EQ(mesh.ObstacleCount(), 0);
}

TEST(NavMeshBake, GeometryWithNothingWalkableIsEmpty) {
    NavGeometry wall;
    // A vertical 10 by 5 quad made of two triangles: there is geometry, unlike in the test above,
    // but no surface to stand on.
    const Vec3 vertices[] = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    wall.AddMesh(vertices, indices);
    NavMesh mesh = NavMesh::Bake(wall);
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_FALSE(mesh.SamplePosition({5, 0, 0}, 10.0f).has_value());
}

TEST(NavMeshBake, DefaultConstructedMeshIsEmpty) {
    NavMesh mesh;
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
}

TEST(NavMeshBake, SettingsOutOfRangeNameTheirField) {
    struct Case {
        void (*change)(NavBuildSettings&);
        const char* field;
    };
    // Each entry changes one field of otherwise default settings, so the error can only be about
    // that field. The lambdas capture nothing, which lets them convert to plain function pointers.
    const Case cases[] = {
        {[](NavBuildSettings& s) { s.agentRadius = 0.0f; }, "agentRadius"},
        {[](NavBuildSettings& s) { s.agentMaxSlope = 95.0f; }, "agentMaxSlope"},
        {[](NavBuildSettings& s) { s.cellSize = -1.0f; }, "cellSize"},
        {[](NavBuildSettings& s) { s.tileSizeCells = 4; }, "tileSizeCells"},
        {[](NavBuildSettings& s) { s.maxObstacles = 0; }, "maxObstacles"},
    };
    for (const Case& c : cases) {
        NavBuildSettings settings;
        c.change(settings);
        try {
            NavMesh::Bake(test::Floor(10.0f), settings);
            // ADD_FAILURE does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << c.field << " accepted";
        } catch (const NavConfigError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

TEST(NavMeshBake, SamplePositionOffTheMeshFindsNothing) {
    NavMesh mesh = NavMesh::Bake(test::Floor(20.0f));
    ASSERT_FALSE(mesh.IsEmpty());
    // The floor ends 10 m from the centre, so this point lies 30 m outside it; the next is 8 m
    // above it. Both are out of the 5 m reach.
    EXPECT_FALSE(mesh.SamplePosition({40, 0, 0}, 5.0f).has_value());
    EXPECT_FALSE(mesh.SamplePosition({0, 8, 0}, 5.0f).has_value());
    const auto above = mesh.SamplePosition({2, 3, -1}, 5.0f);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->position.x, 2.0f, 0.01f);
    EXPECT_NEAR(above->position.z, -1.0f, 0.01f);
    EXPECT_NEAR(above->position.y, 0.0f, 0.3f);
    EXPECT_NEAR(above->distance, 3.0f, 0.3f);
    // Beyond the eroded border (1 m agent radius) a nearby point snaps inward.
    const auto edge = mesh.SamplePosition({9.8f, 0, 0}, 2.0f);
    ASSERT_TRUE(edge.has_value());
    EXPECT_LT(edge->position.x, 9.3f);
}

TEST(NavMeshBake, InsideOfASolidBoxIsNotFloorButItsTopIs) {
    NavGeometry geometry = test::Floor(30.0f);
    geometry.AddBox({0, 1.0f, 0}, {8, 2, 8});
    NavMesh mesh = NavMesh::Bake(geometry);
    // The box fills y 0 to 2 and reaches 4 m from the centre, so neither its top nor the open
    // floor is within 1 m of this point.
    EXPECT_FALSE(mesh.SamplePosition({0, 0.05f, 0}, 1.0f).has_value());
    const auto top = mesh.SamplePosition({0, 2.3f, 0}, 1.0f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->position.y, 2.0f, 0.3f);
    // Top and floor are separate: no complete path from one to the other.
    EXPECT_NE(mesh.CalculatePath({0, 2, 0}, {12, 0, 12}).status, NavPathStatus::Complete);
}

TEST(NavMeshBake, DistanceToEdgeOfAKnownSquare) {
    // A 20 m square eroded by the 1 m agent radius leaves edges at about +-9 m.
    NavMesh mesh = NavMesh::Bake(test::Floor(20.0f));
    struct Case {
        Vec3 point;
        float distance;
        Vec3 normal;
    };
    // Expected values come from edges at 9 m: x = 5 leaves 4 m, z = -6 leaves 3 m, x = -8 leaves 1
    // m. The normal points from the edge back into the mesh.
    const Case cases[] = {
        {{5, 0, 0}, 4.0f, {-1, 0, 0}},
        {{0, 0, -6}, 3.0f, {0, 0, 1}},
        {{-8, 0, 1}, 1.0f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto hit = mesh.FindDistanceToEdge(c.point);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.distance, 0.45f) << c.point.x << "," << c.point.z;
        // The dot product is near 1 only if the normal has unit length and the right direction.
        EXPECT_NEAR(Dot(hit->normal, c.normal), 1.0f, 0.05f);
        EXPECT_NEAR(Distance(hit->position, c.point), hit->distance, 0.3f);
    }
    EXPECT_FALSE(mesh.FindDistanceToEdge({0, 0, 0}, 2.0f).has_value());  // no edge within 2 m
}

}  // namespace
}  // namespace engine::nav
