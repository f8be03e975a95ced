/*
 * Checks the nearest point on a collider to a given world point, for several shapes, after a move
 * and for input that has no answer. The parameterised cases share one body pose, and their
 * expected points are worked out by hand from that pose and the shape's size. The other tests
 * build their own worlds and cover movement through a step and the empty results.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics::test {
namespace {

struct ClosestCase {
    std::string name;
    ColliderDesc shape;
    Vec3 point;
    Vec3 expected;
};

// Sizes that a shape type does not use are passed as zero. Height is the full height, caps
// included: a capsule of height 4 centred at y 1 has its top at 1 + 4 / 2 = 3.
ColliderDesc Shape(ShapeType type, Vec3 half, float radius, float height) {
    ColliderDesc desc;
    desc.type = type;
    desc.halfExtents = half;
    desc.radius = radius;
    desc.height = height;
    desc.isTrigger = true;
    return desc;
}

// Every shape sits on a kinematic body at (10, 0, 0) turned 90 degrees about y, with its
// collider 1 above the body's origin, so a case only passes when the body pose, the local
// pose and the shape all count. Points are in the world.
class ClosestPointTest : public ::testing::TestWithParam<ClosestCase> {};

// No step runs before the query, so the pose given at creation must already count. For BoxCorner
// the shape covers x 7 to 13, y -1 to 3 and z -1 to 1, so the point (0, 10, -5) clamps to (7, 3,
// -1).
TEST_P(ClosestPointTest, FindsTheNearestPointOfTheShapeAsPosed) {
    PhysicsWorld world;
    BodyDesc body;
    body.type = BodyType::Kinematic;
    body.position = {10, 0, 0};
    body.rotation = Quat::Euler(0, 90, 0);
    const BodyId id = world.CreateBody(body);
    ColliderDesc shape = GetParam().shape;
    shape.localPosition = {0, 1, 0};
    const ColliderId collider = world.AddCollider(id, shape);
    const std::optional<Vec3> closest = world.ClosestPoint(collider, GetParam().point);
    ASSERT_TRUE(closest);
    EXPECT_NEAR(closest->x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(closest->y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(closest->z, GetParam().expected.z, 1e-4f);
}

// A box 1 x 2 x 3 half extents turned by 90 degrees about y has world half extents 3 x 2 x 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTest,
    ::testing::Values(
        ClosestCase{"BoxFaceSeenAlongTurnedX", Shape(ShapeType::Box, {1, 2, 3}, 0, 0), {20, 1, 0}, {13, 1, 0}},
        ClosestCase{"BoxCorner", Shape(ShapeType::Box, {1, 2, 3}, 0, 0), {0, 10, -5}, {7, 3, -1}},
        ClosestCase{"InsideTheBoxIsThePointItself", Shape(ShapeType::Box, {1, 2, 3}, 0, 0), {11, 2, 0.5f}, {11, 2, 0.5f}},
        ClosestCase{"Sphere", Shape(ShapeType::Sphere, {}, 2, 0), {10, 1, 8}, {10, 1, 2}},
        ClosestCase{"CapsuleSide", Shape(ShapeType::Capsule, {}, 0.5f, 4), {13, 1.5f, 0}, {10.5f, 1.5f, 0}},
        ClosestCase{"CapsuleCap", Shape(ShapeType::Capsule, {}, 0.5f, 4), {10, 9, 0}, {10, 3, 0}},
        ClosestCase{"CylinderRim", Shape(ShapeType::Cylinder, {}, 1, 2), {13, 5, 0}, {11, 2, 0}},
        ClosestCase{"CylinderTop", Shape(ShapeType::Cylinder, {}, 1, 2), {10.5f, 5, 0}, {10.5f, 2, 0}}),
    [](const ::testing::TestParamInfo<ClosestCase>& info) { return info.param.name; });

TEST(ClosestPoint, FollowsAKinematicBodyMovedByTheStep) {
    PhysicsWorld world;
    BodyDesc body;
    body.type = BodyType::Kinematic;
    const BodyId id = world.CreateBody(body);
    const ColliderId collider = world.AddCollider(id, Shape(ShapeType::Box, {1, 1, 1}, 0, 0));
    world.MovePosition(id, {5, 0, 0});
    world.Step(kFixedStepSeconds);
    // The box now spans x 4 to 6. Had the move been lost, the origin would lie inside the box and
    // come back as x 0.
    EXPECT_NEAR(world.ClosestPoint(collider, {0, 0, 0})->x, 4.0f, 1e-4f);
}

TEST(ClosestPoint, HasNoAnswerForADeadColliderAHullOrANonFinitePoint) {
    PhysicsWorld world;
    BodyDesc body;
    body.type = BodyType::Static;
    const BodyId id = world.CreateBody(body);
    ColliderDesc hull = Shape(ShapeType::ConvexHull, {}, 0, 0);
    // Four points off one plane make a real solid, so the empty answer is not due to a flat hull.
    hull.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_FALSE(world.ClosestPoint(world.AddCollider(id, hull), {3, 3, 3}));
    const ColliderId box = world.AddCollider(id, Shape(ShapeType::Box, {1, 1, 1}, 0, 0));
    EXPECT_FALSE(world.ClosestPoint(box, {NAN, 0, 0}));
    world.RemoveCollider(box);
    // The point is an ordinary one outside the box, so the removed collider is the reason for the
    // empty answer.
    EXPECT_FALSE(world.ClosestPoint(box, {3, 0, 0}));
}

}  // namespace
}  // namespace engine::physics::test
