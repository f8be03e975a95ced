#include <gtest/gtest.h>

#include "engine/world/CylinderCollider.h"
#include "gameplay/bots/LevelNavGeometry.h"
#include "gameplay/bots/LevelNavMesh.h"
#include "tests/engine/world/WorldFixture.h"

namespace gameplay::bots {
namespace {

using engine::Vec3;

// A round platform with a wall across it, plus things that are not level: a crate that
// moves and a trigger.
class LevelNavMeshTest : public engine::world::testing::WorldFixture {
protected:
    LevelNavMeshTest() {
        engine::scene::GameObject& platform = scene.CreateObject("Platform");
        platform.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        platform.AddComponent<engine::world::CylinderCollider>(services).SetSize(15.0f, 1.0f);
        StaticBox("Wall", {0.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 1.0f});
        DynamicBox("Crate", {5.0f, 0.5f, 5.0f});
        StaticBox("Zone", {-5.0f, 0.5f, -5.0f}, {3.0f, 1.0f, 3.0f}).GetComponent<engine::world::BoxCollider>()->SetIsTrigger(true);
    }
};

TEST_F(LevelNavMeshTest, TheLevelsStaticCollidersBakeAWalkableMeshAroundTheWall) {
    const engine::nav::NavGeometry geometry = CollectLevelNavGeometry(scene);
    EXPECT_EQ(geometry.SolidBoxes().size(), 1u);  // the wall: not the crate, not the trigger
    EXPECT_GT(geometry.TriangleCount(), 0);        // the platform prism

    LevelNavMesh level(scene, nullptr);
    ASSERT_FALSE(level.Mesh().IsEmpty());
    const auto onTop = level.Mesh().SamplePosition({3.0f, 0.5f, 6.0f}, 2.0f);
    ASSERT_TRUE(onTop.has_value());
    EXPECT_NEAR(onTop->position.y, 0.0f, 0.3f);
    EXPECT_FALSE(level.Mesh().SamplePosition({30.0f, 0.0f, 0.0f}, 5.0f).has_value());  // over the void

    // From one side of the wall to the other the path goes round its end.
    const engine::nav::NavPath path = level.Mesh().CalculatePath({0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, -6.0f});
    ASSERT_EQ(path.status, engine::nav::NavPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u);
    float widest = 0.0f;
    for (const Vec3& corner : path.corners) widest = std::max(widest, std::fabs(corner.x));
    EXPECT_GT(widest, 7.5f);
    level.Tick();  // no clock: an update of 0 s
}

TEST_F(LevelNavMeshTest, ALayerMaskLeavesOtherLayersOut) {
    const int groundOnly = 1 << 10;
    EXPECT_TRUE(CollectLevelNavGeometry(scene, groundOnly).IsEmpty());
}

}  // namespace
}  // namespace gameplay::bots
