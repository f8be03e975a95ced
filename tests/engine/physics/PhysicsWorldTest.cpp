/*
 * Runs small scenes through the physics world and checks the outcome against hand-computed values
 * or tolerance bands. Each scene builds its own world, so no state passes between scenes. Forces
 * and velocities set between steps take effect in the next step, while teleports and handle checks
 * are read back without stepping. The last scene runs the same simulation twice and compares the
 * final poses bit for bit.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/ConfigurationError.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::physics::test {
namespace {

TEST(PhysicsWorld, BoxFallsAndRestsOnTheGround) {
    PhysicsWorld world;
    AddGround(world);
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    RunSteps(world, 200);
    // The ground's top is at y = 0 and the box is 0.5 from centre to face, so it rests with its
    // centre near 0.5. The tolerance leaves room for slight contact penetration.
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.03f);
    EXPECT_LT(world.LinearVelocity(box).Length(), 0.05f);
}

struct ForceModeCase {
    ForceMode mode;
    Vec3 input;
    Vec3 expectedVelocity;
};

class ForceModes : public ::testing::TestWithParam<ForceModeCase> {};

TEST_P(ForceModes, GiveTheVelocityChangeOfTheirModeForAKnownMass) {
    PhysicsWorld world;
    BodyDesc d;
    d.mass = 4.0f;
    // Without gravity the applied force is the only thing that changes the velocity, so y and z
    // must stay at zero.
    d.useGravity = false;
    d.angularDamping = 0.0f;
    const BodyId body = world.CreateBody(d);
    world.AddCollider(body, Box({0.5f, 0.5f, 0.5f}));
    world.AddForce(body, GetParam().input, GetParam().mode);
    world.Step(kDt);
    const Vec3 v = world.LinearVelocity(body);
    EXPECT_NEAR(v.x, GetParam().expectedVelocity.x, 1e-5f);
    EXPECT_NEAR(v.y, GetParam().expectedVelocity.y, 1e-5f);
    EXPECT_NEAR(v.z, GetParam().expectedVelocity.z, 1e-5f);
    // Accumulators are cleared by the step.
    world.Step(kDt);
    EXPECT_NEAR(world.LinearVelocity(body).x, GetParam().expectedVelocity.x, 1e-5f);
}

// With mass 4, a force of 40 gives 40 / 4 = 10 units of acceleration, hence 10 * kDt after one
// step. Acceleration skips the mass and the impulse skips the time: 8 / 4 = 2. A velocity change
// skips both, so 3 stays 3.
INSTANTIATE_TEST_SUITE_P(
    All, ForceModes,
    ::testing::Values(ForceModeCase{ForceMode::Force, {40, 0, 0}, {40.0f / 4.0f * kDt, 0, 0}},
                      ForceModeCase{ForceMode::Acceleration, {10, 0, 0}, {10.0f * kDt, 0, 0}},
                      ForceModeCase{ForceMode::Impulse, {8, 0, 0}, {2, 0, 0}},
                      ForceModeCase{ForceMode::VelocityChange, {3, 0, 0}, {3, 0, 0}}));

TEST(PhysicsWorld, OwnDampingScalesVelocityByOneOverOnePlusDtTimesDamping) {
    PhysicsWorld world;
    BodyDesc d;
    d.useGravity = false;
    d.linearDamping = 5.0f;
    const BodyId body = world.CreateBody(d);
    world.AddCollider(body, Box({0.5f, 0.5f, 0.5f}));
    world.SetLinearVelocity(body, {10, 0, 0});
    world.Step(kDt);
    // The damping is divided in, not subtracted, so even a large damping value slows the body
    // towards zero without turning its velocity round.
    EXPECT_NEAR(world.LinearVelocity(body).x, 10.0f / (1.0f + kDt * 5.0f), 1e-4f);
}

TEST(PhysicsWorld, CentreOfMassOffsetMakesAForceAtTheOriginTurnTheBody) {
    PhysicsWorld world;
    BodyDesc d;
    d.useGravity = false;
    d.angularDamping = 0.0f;
    const BodyId body = world.CreateBody(d);
    world.AddCollider(body, Box({0.5f, 0.5f, 0.5f}));
    world.SetCenterOfMass(body, {0, -0.4f, 0});
    // Moving the centre of mass must not move the body: its origin stays at 0 while the world
    // centre of mass drops to -0.4.
    EXPECT_NEAR(world.Position(body).y, 0.0f, 1e-6f);
    EXPECT_NEAR(world.WorldCenterOfMass(body).y, -0.4f, 1e-6f);

    // The lever arm from the centre of mass to the origin is (0, 0.4, 0). Crossed with the impulse
    // (10, 0, 0) it gives (0, 0, -4), a turn purely about z.
    world.AddForceAtPosition(body, {10, 0, 0}, world.Position(body), ForceMode::Impulse);
    world.Step(kDt);
    // Push at a point 0.4 m above the centre of mass along +x: spin about -z.
    EXPECT_LT(world.AngularVelocity(body).z, -0.1f);
    EXPECT_NEAR(world.AngularVelocity(body).x, 0.0f, 1e-5f);

    // Without the offset the same push does not turn it.
    world.ResetCenterOfMass(body);
    // The spin from the first push has to be cleared, or the last check would still see it. The
    // box is centred on the body's origin, so after the reset the second push has no lever arm.
    world.SetAngularVelocity(body, {});
    world.AddForceAtPosition(body, {10, 0, 0}, world.Position(body), ForceMode::Impulse);
    world.Step(kDt);
    EXPECT_NEAR(world.AngularVelocity(body).Length(), 0.0f, 1e-5f);
}

TEST(PhysicsWorld, PointVelocityAddsTheSpinAboutTheCentreOfMass) {
    PhysicsWorld world;
    BodyDesc d;
    d.useGravity = false;
    const BodyId body = world.CreateBody(d);
    world.AddCollider(body, Box({0.5f, 0.5f, 0.5f}));
    world.SetAngularVelocity(body, {0, 2, 0});
    // The spin part is the cross product of (0, 2, 0) and (0, 0, 1), which is (2, 0, 0). The body
    // has no linear velocity to add to it.
    const Vec3 v = world.PointVelocity(body, {0, 0, 1});
    EXPECT_NEAR(v.x, 2.0f, 1e-5f);
}

TEST(PhysicsWorld, MaxAngularSpeedCapsTheSpin) {
    PhysicsWorld world;
    BodyDesc d;
    d.useGravity = false;
    d.maxAngularSpeed = 3.0f;
    const BodyId body = world.CreateBody(d);
    world.AddCollider(body, Box({0.5f, 0.5f, 0.5f}));
    // As a velocity change this asks for 100 units of spin whatever the inertia, far over the
    // limit of 3.
    world.AddTorque(body, {0, 100, 0}, ForceMode::VelocityChange);
    world.Step(kDt);
    EXPECT_LE(world.AngularVelocity(body).Length(), 3.0f + 1e-4f);
}

TEST(PhysicsWorld, FrozenRotationAxesStayStillForEveryTorqueMode) {
    // A fresh world for each mode keeps the spin of one mode from hiding a failure in the next.
    for (const ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange}) {
        PhysicsWorld world;
        BodyDesc d;
        d.useGravity = false;
        d.angularDamping = 0.0f;
        const BodyId body = world.CreateBody(d);
        world.AddCollider(body, Box({0.5f, 0.5f, 0.5f}));
        // Locks x and z and leaves y free. The torque is equal on all three axes, so y shows that
        // it did arrive.
        world.SetFreezeRotation(body, true, false, true);
        world.AddTorque(body, {5, 5, 5}, mode);
        world.Step(kDt);
        const Vec3 w = world.AngularVelocity(body);
        // Exact equality is meant here: a frozen axis must hold no spin at all, not merely a small
        // one.
        EXPECT_EQ(w.x, 0.0f) << static_cast<int>(mode);
        EXPECT_EQ(w.z, 0.0f) << static_cast<int>(mode);
        EXPECT_GT(w.y, 0.0f) << static_cast<int>(mode);
    }
}

TEST(PhysicsWorld, KinematicBodyFollowsMovePositionAndPushesADynamicOne) {
    PhysicsWorld world;
    world.SetGravity({});
    const BodyId pusher = AddBox(world, BodyType::Kinematic, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    const BodyId box = AddBox(world, BodyType::Dynamic, {1.2f, 0, 0}, {0.5f, 0.5f, 0.5f});
    for (int i = 1; i <= 50; ++i) {
        // The target is absolute and advances 0.05 per step. The faces start 1.2 - 0.5 - 0.5 = 0.2
        // apart, so the pusher reaches the box after about four moves.
        world.MovePosition(pusher, {0.05f * static_cast<float>(i), 0, 0});
        world.Step(kDt);
    }
    EXPECT_NEAR(world.Position(pusher).x, 2.5f, 1e-5f);
    // The pusher ends at 2.5 with its front face at 3.0. A box centre beyond 3.0 shows it was
    // carried along from 1.2, not passed through.
    EXPECT_GT(world.Position(box).x, 3.0f);
}

TEST(PhysicsWorld, KinematicSwitchStopsAndRestartsSimulation) {
    PhysicsWorld world;
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    world.SetKinematic(box, true);
    RunSteps(world, 20);
    // Gravity is still on in this world, so an unchanged height shows that a kinematic body
    // ignores it.
    EXPECT_FLOAT_EQ(world.Position(box).y, 10.0f);
    world.SetKinematic(box, false);
    // The same number of steps that left the body still now has to let it fall by more than half a
    // unit.
    RunSteps(world, 20);
    EXPECT_LT(world.Position(box).y, 9.5f);
}

TEST(PhysicsWorld, GravityOffKeepsTheBodyInPlace) {
    PhysicsWorld world;
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    world.SetUseGravity(box, false);
    RunSteps(world, 20);
    EXPECT_FLOAT_EQ(world.Position(box).y, 10.0f);
}

TEST(PhysicsWorld, RestingBodySleepsUnlessAskedNotToAndAForceWakesIt) {
    PhysicsWorld world;
    AddGround(world);
    // Both boxes start at their resting height, so there is no drop to settle. They are 3 apart
    // and 1 wide, so they don't touch and each one's sleep state is its own.
    const BodyId sleeper = AddBox(world, BodyType::Dynamic, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    const BodyId awake = AddBox(world, BodyType::Dynamic, {3, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    world.SetSleepAllowed(awake, false);
    RunSteps(world, 200);
    EXPECT_TRUE(world.IsSleeping(sleeper));
    EXPECT_FALSE(world.IsSleeping(awake));
    world.AddForce(sleeper, {0, 0, 5}, ForceMode::VelocityChange);
    // The wake-up is checked after a step, which also has to turn the pending velocity change into
    // motion.
    world.Step(kDt);
    EXPECT_FALSE(world.IsSleeping(sleeper));
    EXPECT_GT(world.LinearVelocity(sleeper).z, 1.0f);
}

TEST(PhysicsWorld, TeleportMovesAtOnceAndQueriesSeeTheNewPlace) {
    PhysicsWorld world;
    const BodyId box = AddBox(world, BodyType::Static, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // No step follows the teleport, so the ray casts show that queries don't wait for one. A
    // quarter turn about the vertical leaves the cube's footprint as it was.
    world.Teleport(box, {10, 0, 0}, Quat::AngleAxis(90, Vec3::Up()));
    EXPECT_FLOAT_EQ(world.Position(box).x, 10.0f);
    EXPECT_TRUE(world.Raycast({10, 5, 0}, Vec3::Down(), 10).has_value());
    // The old place must be empty too. A ray from y = 5 with length 10 would have crossed a box
    // left at the origin.
    EXPECT_FALSE(world.Raycast({0, 5, 0}, Vec3::Down(), 10).has_value());
}

TEST(PhysicsWorld, HingeJointKeepsTheAnchorAndIsRemovableAndReAddable) {
    PhysicsWorld world;
    const BodyId door = AddBox(world, BodyType::Dynamic, {1, 0, 0}, {1, 0.5f, 0.1f});
    // The empty body handle ties the door to the world instead of to a second body. The limits are
    // in degrees.
    const JointId hinge = world.AddHingeJoint(door, {}, {0, 0, 0}, Vec3::Up(), {true, -45, 45});
    ASSERT_TRUE(world.IsAlive(hinge));
    world.AddForceAtPosition(door, {0, 0, 50}, {2, 0, 0}, ForceMode::Impulse);
    RunSteps(world, 100);
    EXPECT_NEAR(world.Position(door).y, 0.0f, 0.05f);
    // The impulse is strong enough to test the 45 degree limit, and 2 degrees of overshoot are
    // tolerated.
    EXPECT_LE(std::fabs(world.HingeAngle(hinge)), 47.0f);
    world.RemoveJoint(hinge);
    EXPECT_FALSE(world.IsAlive(hinge));
    RunSteps(world, 25);
    // Gravity was on all along, so the drop shows that the hinge was what held the door up.
    EXPECT_LT(world.Position(door).y, -0.5f);
    // The door is falling when this joint is added. It has to hold the door at its current height
    // and take up the speed it already has.
    const JointId again = world.AddFixedJoint(door, {});
    const float y = world.Position(door).y;
    RunSteps(world, 25);
    EXPECT_TRUE(world.IsAlive(again));
    EXPECT_NEAR(world.Position(door).y, y, 0.05f);
}

TEST(PhysicsWorld, RemovedBodyHandleIsDeadAndCallsOnItDoNothing) {
    PhysicsWorld world;
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    // The collider handle is fetched while the body is alive, since removing the body must kill
    // its colliders as well.
    const ColliderId collider = world.Colliders(box)[0];
    world.RemoveBody(box);
    EXPECT_FALSE(world.IsAlive(box));
    EXPECT_FALSE(world.IsAlive(collider));
    // Calls on a dead handle report failure through their result: false, or a null handle when a
    // collider was to be created. None of them throws.
    EXPECT_FALSE(world.AddForce(box, {1, 0, 0}));
    EXPECT_FALSE(world.Teleport(box, {1, 1, 1}));
    EXPECT_FALSE(world.SetColliderEnabled(collider, false));
    EXPECT_TRUE(world.AddCollider(box, Box({1, 1, 1})).IsNull());
    // Removing a body a second time must be harmless.
    world.RemoveBody(box);
    // The reused slot gets a new generation, so the old handle stays dead.
    const BodyId next = AddBox(world, BodyType::Dynamic, {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    // The index is the same as before, so only the generation can tell the two handles apart.
    EXPECT_EQ(next.index, box.index);
    EXPECT_FALSE(world.IsAlive(box));
    EXPECT_TRUE(world.IsAlive(next));
    RunSteps(world, 5);
}

TEST(PhysicsWorld, BadDataRaisesANamedConfigurationError) {
    PhysicsWorld world;
    BodyDesc d;
    d.mass = 0.0f;
    try {
        world.CreateBody(d);
        FAIL();
    } catch (const ConfigurationError& e) {
        EXPECT_EQ(e.Field(), "mass");
    }
    d.mass = -1.0f;
    EXPECT_THROW(world.CreateBody(d), ConfigurationError);
    // The description is reused, so each bad field is put right before the next one is spoiled.
    // That way only one thing can cause each error.
    d.mass = 1.0f;
    d.position = {std::nanf(""), 0, 0};
    EXPECT_THROW(world.CreateBody(d), ConfigurationError);
    d.position = {};
    const BodyId body = world.CreateBody(d);

    struct Bad {
        ColliderDesc desc;
        const char* field;
    };
    // A half height of zero leaves the box without volume, and the error must name that one
    // component.
    ColliderDesc flatBox = Box({1, 0, 1});
    ColliderDesc hull;
    hull.type = ShapeType::ConvexHull;
    // All four points have y = 0, so they span a flat square and no solid hull can be built from
    // them.
    hull.points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    ColliderDesc mesh;
    mesh.type = ShapeType::TriangleMesh;
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.indices = {0, 1, 2};
    // The mesh triangle is well formed. It is refused because this body isn't static, so the error
    // names the type and not the points or indices.
    for (const Bad& bad : {Bad{flatBox, "halfExtents.y"}, Bad{hull, "points"}, Bad{Sphere(std::nanf("")), "radius"},
                           Bad{mesh, "type"}}) {
        try {
            world.AddCollider(body, bad.desc);
            // Unlike FAIL above, this records the failure and lets the remaining cases run.
            ADD_FAILURE() << bad.field;
        } catch (const ConfigurationError& e) {
            EXPECT_EQ(e.Field(), bad.field);
        }
    }
    // A force that isn't finite is refused with false, not an exception, and must leave nothing
    // behind that spoils the position in later steps.
    EXPECT_FALSE(world.AddForce(body, {std::nanf(""), 0, 0}));
    RunSteps(world, 3);
    EXPECT_TRUE(std::isfinite(world.Position(body).x));
}

TEST(PhysicsWorld, ShapesOfEveryKindRestOnAStaticMesh) {
    PhysicsWorld world;
    BodyDesc groundDesc;
    groundDesc.type = BodyType::Static;
    const BodyId ground = world.CreateBody(groundDesc);
    ColliderDesc mesh;
    mesh.type = ShapeType::TriangleMesh;
    mesh.points = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Both triangles are wound so that the cross product of their edges points to +y, towards the
    // falling shapes.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    world.AddCollider(ground, mesh);

    std::vector<ColliderDesc> shapes(5);
    shapes[0] = Box({0.5f, 0.5f, 0.5f});
    shapes[1] = Sphere(0.5f);
    shapes[2].type = ShapeType::Capsule;
    shapes[2].radius = 0.5f;
    shapes[2].height = 2.0f;
    shapes[3].type = ShapeType::Cylinder;
    shapes[3].radius = 0.5f;
    shapes[3].height = 1.0f;
    shapes[4].type = ShapeType::ConvexHull;
    shapes[4].points = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                        {0, 0.5f, 0}};
    std::vector<BodyId> bodies;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        BodyDesc d;
        // Places the five shapes at x = -6, -3, 0, 3 and 6, far enough apart not to disturb each
        // other while they land.
        d.position = {static_cast<float>(i) * 3.0f - 6.0f, 2.0f, 0};
        const BodyId b = world.CreateBody(d);
        world.AddCollider(b, shapes[i]);
        bodies.push_back(b);
    }
    RunSteps(world, 150);
    for (const BodyId b : bodies) {
        // One band serves all shapes: the box and sphere centres rest near 0.5, while a standing
        // capsule's is higher. Falling through the mesh would break the lower bound.
        EXPECT_GT(world.Position(b).y, 0.2f);
        EXPECT_LT(world.Position(b).y, 1.2f);
    }
}

TEST(PhysicsWorld, SameRunTwiceGivesBitIdenticalPoses) {
    const auto run = [] {
        PhysicsWorld world;
        AddGround(world);
        std::vector<BodyId> bodies;
        for (int i = 0; i < 12; ++i) {
            // Boxes are 0.8 wide but only 0.7 apart in x, and 1.1 apart in height, so they land on
            // each other off centre. Box 5 starts at (0.7, 6.5, 0.6) with mass 7. The pile gives
            // the solver many coupled contacts.
            bodies.push_back(AddBox(world, BodyType::Dynamic,
                                    {static_cast<float>(i % 4) * 0.7f, 1.0f + static_cast<float>(i) * 1.1f,
                                     static_cast<float>(i / 4) * 0.6f},
                                    {0.4f, 0.3f, 0.5f}, 2.0f + static_cast<float>(i)));
        }
        std::vector<float> poses;
        for (int step = 0; step < 500; ++step) {
            // Pushes one box per step in turn, so step 13 pushes box 1. The point is 0.3 above the
            // body's position, which adds spin to the shove.
            world.AddForceAtPosition(bodies[static_cast<std::size_t>(step % 12)], {30, 0, 10},
                                     world.Position(bodies[static_cast<std::size_t>(step % 12)]) + Vec3(0, 0.3f, 0));
            world.Step(kDt);
            world.DispatchContacts();
        }
        for (const BodyId b : bodies) {
            const Vec3 p = world.Position(b);
            const Quat q = world.Rotation(b);
            // Seven floats per body, so twelve bodies give 84 values.
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: even 0 and -0 would count as different.
    // The size check above keeps the read within both buffers.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}

}  // namespace
}  // namespace engine::physics::test
