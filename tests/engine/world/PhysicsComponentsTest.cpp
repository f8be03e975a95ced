/*
 * Drives the physics components through scene objects and checks what the physics world, its
 * queries and its contact events report back. Objects are built with StaticBox, DynamicBox or
 * AddComponent, Frames advances the loop, and results are read from transforms, ContactLog
 * entries, raycasts and the world's counters. Several tests query straight after a change with no
 * frame between, so a query itself has to bring pending changes into the world. Contacts, falling
 * and destruction are checked only after Frames. A frame lasts 1/60 s and a physics step 0.02 s,
 * so one frame does not always contain a step.
 */
#include <cmath>

#include "engine/world/CapsuleCollider.h"
#include "engine/world/MeshCollider.h"
#include "engine/world/MeshRenderer.h"
#include "tests/engine/world/WorldFixture.h"

namespace engine::world::testing {
namespace {

using PhysicsComponents = WorldFixture;

// The ground is centred at -0.5 and 1 high, so its top is at 0 and the unit box rests with its
// centre at 0.5. 180 frames are 3 s, while the 2.5 m fall takes about 0.7 s, which leaves time to
// settle.
TEST_F(PhysicsComponents, FallingBoxComesToRestOnTheGroundThroughItsTransform) {
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    scene::GameObject& box = DynamicBox("Box", {0, 3, 0});
    Frames(180);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_LT(box.GetComponent<Rigidbody>()->Velocity().Length(), 0.05f);
}

// The zone spans y from -0.5 to 0.5 and the ball has radius 0.5, so it enters with its centre near
// 1 and leaves near -1. Comparing the whole logs also proves that no collision event is sent and
// that neither trigger event repeats.
TEST_F(PhysicsComponents, TriggerHearsEnterAndExitOnBothSides) {
    scene::GameObject& zone = StaticBox("Zone", {0, 0, 0}, {4, 1, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    scene::GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>(services);
    ball.AddComponent<Rigidbody>(services);
    auto& ballLog = ball.AddComponent<ContactLog>();

    Frames(90);

    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST_F(PhysicsComponents, LayerChangeStopsCollisionsAtOnce) {
    constexpr int kGhost = 9;
    // Set before the box uses the layer, so the later SetLayer alone has to end the contact.
    physics.IgnoreLayerCollision(0, kGhost);
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    scene::GameObject& box = DynamicBox("Box", {0, 1, 0});
    auto& log = box.AddComponent<ContactLog>();
    Frames(60);
    // The box must be resting in contact first, or the exit event expected below would prove
    // nothing.
    ASSERT_EQ(log.Count("CollisionEnter:Ground"), 1);
    ASSERT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);

    box.SetLayer(kGhost);
    // Masks hold one bit per layer, so 1u << 9 selects layer 9 alone. No frame runs after
    // SetLayer, so the hit shows that queries already see the new layer.
    const auto ghostHit = physics.Raycast({0, 5, 0}, Vec3::Down(), 10, 1u << kGhost);
    ASSERT_TRUE(ghostHit.has_value());
    EXPECT_EQ(ghostHit->gameObject, &box);
    Frames(60);

    // The contact ends because the layers now ignore each other, not because the box moved away,
    // and the exit must still be reported once.
    EXPECT_EQ(log.Count("CollisionExit:Ground"), 1);
    // The underside of the ground is at -1, so a centre below that has passed right through; the
    // resting box had to start moving again for this.
    EXPECT_LT(box.GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsComponents, DestroyedObjectLosesItsBodyAndItsHitsNoLongerResolve) {
    scene::GameObject& crate = StaticBox("Crate", {0, 0, 0}, {1, 1, 1});
    Frames(1);
    const auto hit = physics.Raycast({0, 5, 0}, Vec3::Down(), 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &crate);
    // The ids and the body count are copied out now, because the collider and the object may not
    // be touched after Destroy.
    const physics::ColliderId id = hit->collider->Id();
    const std::uint64_t owner = crate.Serial();
    const std::size_t bodies = physics.World().BodyCount();

    scene.Destroy(crate);
    // Gives the scene a frame to carry out the destruction before the world is examined.
    Frames(1);

    EXPECT_EQ(physics.World().BodyCount(), bodies - 1);
    EXPECT_FALSE(physics.World().IsAlive(id));
    EXPECT_EQ(physics.ColliderFromId(id), nullptr);
    EXPECT_EQ(physics.ObjectFromOwner(owner), nullptr);
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vec3::Down(), 10).has_value());
}

// The ray falls through three stacked boxes: Zone from 2.5 to 1.5, Hidden from 1 to 0 and Floor
// from 0 to -1. Each case filters some of them out by mask or trigger setting, and the highest one
// left must be the hit.
TEST_F(PhysicsComponents, QueriesHonourLayerMasksAndTriggers) {
    scene::GameObject& zone = StaticBox("Zone", {0, 2, 0}, {4, 1, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    scene::GameObject& hidden = StaticBox("Hidden", {0, 0.5f, 0}, {4, 1, 4});
    hidden.SetLayer(2);  // "Ignore Raycast"
    scene::GameObject& floor = StaticBox("Floor", {0, -0.5f, 0}, {4, 1, 4});
    floor.SetLayer(10);
    struct Case {
        const char* what;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"default mask sees the trigger first", kDefaultRaycastLayers, QueryTriggers::Collide, "Zone"},
        {"triggers ignored, Ignore Raycast skipped", kDefaultRaycastLayers, QueryTriggers::Ignore, "Floor"},
        {"all layers", physics::kAllLayers, QueryTriggers::Ignore, "Hidden"},
        {"floor layer only", 1u << 10, QueryTriggers::Collide, "Floor"},
        {"an empty layer", 1u << 20, QueryTriggers::Collide, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics.Raycast({0, 10, 0}, Vec3::Down(), 20, c.mask, c.triggers);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit.has_value());
            // Goes on to the next case, since there is no hit to look into.
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject->Name(), c.expected);
        // None of the boxes has a Rigidbody, and a hit on such a collider must say so with null.
        EXPECT_EQ(hit->rigidbody, nullptr);
    }
    // The zone's underside at 1.5 is also within the radius of 3, so the count of 2 depends on
    // triggers being ignored: Hidden and Floor remain.
    const auto overlaps = physics.OverlapSphere({0, 0, 0}, 3.0f, physics::kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(overlaps.size(), 2u);
}

// Queries between two steps see each change made since the previous query, though
// unchanged poses are not pushed again: a static collider's parent moved or turned, the
// collider's layer, the collider switched off and on.
TEST_F(PhysicsComponents, QueriesBetweenStepsSeeEachChangeSinceThePreviousQuery) {
    scene::GameObject& base = scene.CreateObject("Base");
    scene::GameObject& crate = StaticBox("Crate", {0, 0, 2}, {1, 1, 1});
    crate.SetParent(&base);
    Frames(1);
    // False means either that nothing was hit or that something other than the crate was.
    auto crateAt = [&](float x, float z, std::uint32_t mask = kDefaultRaycastLayers) {
        const auto hit = physics.Raycast({x, 5, z}, Vec3::Down(), 10, mask);
        return hit.has_value() && hit->gameObject == &crate;
    };
    EXPECT_TRUE(crateAt(0, 2));
    // Asked twice with no change between, so the second query covers the path where no pose needs
    // pushing.
    EXPECT_TRUE(crateAt(0, 2));
    base.GetTransform().SetPosition({5, 0, 0});
    EXPECT_FALSE(crateAt(0, 2));
    // Only the parent moved: 5 from the base plus the crate's local (0, 0, 2) gives (5, 0, 2).
    EXPECT_TRUE(crateAt(5, 2));
    base.GetTransform().SetLocalEulerAngles({0, 90, 0});  // (0, 0, 2) turns to (2, 0, 0)
    EXPECT_FALSE(crateAt(5, 2));
    // The base stays at x = 5 and the turned offset adds 2, so the crate is now at (7, 0, 0).
    EXPECT_TRUE(crateAt(7, 0));
    crate.SetLayer(10);
    // Layer 0 is the one the crate has just left; the same ray with the bit of layer 10 must find
    // it.
    EXPECT_FALSE(crateAt(7, 0, 1u << 0));
    EXPECT_TRUE(crateAt(7, 0, 1u << 10));
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(crateAt(7, 0, 1u << 10));
    crate.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(crateAt(7, 0, 1u << 10));
}

// Covers a collider added before the body on the same object and one added later on a child. Both
// must end up on one shared body as soon as they are added, since no frame runs here.
TEST_F(PhysicsComponents, CollidersBelowARigidbodyJoinItsBodyWhateverTheOrder) {
    scene::GameObject& car = scene.CreateObject("Car");
    car.AddComponent<BoxCollider>(services);  // before the body on the same object
    car.AddComponent<Rigidbody>(services);
    scene::GameObject& bumper = scene.CreateObject("Bumper", &car);
    bumper.GetTransform().SetLocalPosition({0, 0, 1});
    auto& bumperCollider = bumper.AddComponent<BoxCollider>(services);

    auto* body = car.GetComponent<Rigidbody>();
    EXPECT_EQ(car.GetComponent<BoxCollider>()->AttachedRigidbody(), body);
    EXPECT_EQ(bumperCollider.AttachedRigidbody(), body);
    EXPECT_EQ(physics.World().BodyCount(), 1u);
    EXPECT_EQ(physics.World().Colliders(body->Body()).size(), 2u);
    // Although it shares the car's body, the collider is still owned by the bumper, so a hit can
    // be traced to the exact child.
    EXPECT_EQ(physics.World().ColliderOwner(bumperCollider.Id()), bumper.Serial());
}

// The body sits on the car and the only collider on its child, so one touch has to be delivered to
// two objects. Counts of exactly 1 also catch a contact reported twice to either.
TEST_F(PhysicsComponents, ContactsReachTheColliderObjectAndTheBodyObject) {
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    scene::GameObject& car = scene.CreateObject("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    car.AddComponent<Rigidbody>(services);
    auto& carLog = car.AddComponent<ContactLog>();
    scene::GameObject& wheel = scene.CreateObject("Wheel", &car);
    wheel.AddComponent<SphereCollider>(services);
    auto& wheelLog = wheel.AddComponent<ContactLog>();

    Frames(60);

    EXPECT_EQ(carLog.Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(wheelLog.Count("CollisionEnter:Ground"), 1);
}

TEST_F(PhysicsComponents, InactiveObjectsAndDisabledCollidersLeaveThePhysicsWorld) {
    scene::GameObject& crate = StaticBox("Crate", {0, 0, 0}, {1, 1, 1});
    auto& collider = *crate.GetComponent<BoxCollider>();
    struct Case {
        const char* what;
        std::function<void(bool)> switchOn;
    };
    // The cases share one crate, so each must switch it on again before the next begins. No frame
    // runs, so both the removal and the return have to show in the very next query.
    const std::vector<Case> cases{
        {"object active flag", [&](bool on) { crate.SetActive(on); }},
        {"collider enabled flag", [&](bool on) { collider.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.switchOn(false);
        EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vec3::Down(), 10).has_value());
        c.switchOn(true);
        const auto hit = physics.Raycast({0, 5, 0}, Vec3::Down(), 10);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject, &crate);
    }
}

// Moves a static, a kinematic and a dynamic object by their transforms alone and expects each body
// to follow.
TEST_F(PhysicsComponents, MovedTransformsReachTheirBodies) {
    scene::GameObject& wall = StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
    scene::GameObject& lift = DynamicBox("Lift", {5, 0, 0});
    lift.GetComponent<Rigidbody>()->SetIsKinematic(true);
    scene::GameObject& crate = DynamicBox("Crate", {10, 0, 0});
    // With gravity the crate would sink during the frames and its top would no longer be at 0.5.
    crate.GetComponent<Rigidbody>()->SetUseGravity(false);

    wall.GetTransform().SetPosition({0, 0, 20});
    lift.GetTransform().SetPosition({5, 0, 20});
    crate.GetTransform().SetPosition({10, 0, 20});
    // One frame of 1/60 s is shorter than a 0.02 s step, so two are needed to be sure of one step.
    Frames(2);

    for (const float x : {0.0f, 5.0f, 10.0f}) {
        SCOPED_TRACE(x);
        const auto hit = physics.Raycast({x, 5, 20}, Vec3::Down(), 10);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    }
    // Asks the world for the kinematic body itself, which must have arrived at the target and not
    // still be on its way.
    EXPECT_NEAR(physics.World().Position(lift.GetComponent<Rigidbody>()->Body()).z, 20.0f, 1e-4f);
}

TEST_F(PhysicsComponents, InterpolatedBodiesShowThePoseBetweenTheirLastTwoSteps) {
    scene::GameObject& smooth = DynamicBox("Smooth", {0, 0, 0});
    scene::GameObject& plain = DynamicBox("Plain", {0, 0, 5});
    for (scene::GameObject* object : {&smooth, &plain}) {
        auto* body = object->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({1, 0, 0});
    }
    smooth.GetComponent<Rigidbody>()->SetInterpolate(true);

    Frames(7);  // 5 steps of 0.02 s and 1/60 s left over

    // The share of a step left over: (1/60) / 0.02 is about 0.833. The smooth box is therefore
    // shown at 0.08 + 0.02 * 0.833, about 0.0967, between the fourth and fifth steps.
    const float alpha = loop.Accumulator() / Clock::kFixedDeltaTime;
    ASSERT_EQ(clock.FrameCount(), 7u);
    // The body itself is not interpolated: five steps of 0.02 s at 1 m/s put it at 0.1.
    EXPECT_NEAR(smooth.GetComponent<Rigidbody>()->Position().x, 0.1f, 1e-4f);
    EXPECT_NEAR(smooth.GetTransform().Position().x, 0.08f + 0.02f * alpha, 1e-4f);
    EXPECT_NEAR(plain.GetTransform().Position().x, 0.1f, 1e-4f);

    Frames(1);  // the shown pose did not teleport the body
    // Eight frames hold six steps, so both bodies should be near 0.12. If the shown pose had been
    // taken for a move, the smooth one would have restarted from 0.0967 and lagged behind.
    EXPECT_NEAR(smooth.GetComponent<Rigidbody>()->Position().x, plain.GetComponent<Rigidbody>()->Position().x, 1e-4f);
}

TEST_F(PhysicsComponents, InstantiatedCopyGetsItsOwnBodyWithTheSameSettings) {
    scene::GameObject& original = DynamicBox("Crate", {0, 0, 0});
    original.GetComponent<Rigidbody>()->SetMass(7.0f);
    original.GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    scene::GameObject* copy = scene.Instantiate(original, {10, 0, 0}, Quat::Identity());
    ASSERT_NE(copy, nullptr);
    auto* body = copy->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->Body(), original.GetComponent<Rigidbody>()->Body());
    EXPECT_FLOAT_EQ(physics.World().Mass(body->Body()), 7.0f);
    // The original reaches only from -1 to 1 in x, so a hit at x = 10 can only be the copy. Its
    // top at 1 shows that the size of 2 was copied too.
    const auto hit = physics.Raycast({10, 5, 0}, Vec3::Down(), 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, copy);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsComponents, TemplateCratesFallOntoTheGroundEachWithItsOwnBody) {
    StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<scene::GameObject*> crates;
    for (int i = 0; i < 3; ++i) {
        // The crates start 2 apart so they cannot land on each other, and at heights 2, 3 and 4 so
        // they land at different times.
        crates.push_back(scene.Instantiate("demo_crate", {static_cast<float>(i) * 2.0f, 2.0f + i, 0}, Quat::Identity()));
        ASSERT_NE(crates.back(), nullptr);
    }
    Frames(150);
    for (scene::GameObject* crate : crates) {
        SCOPED_TRACE(crate->GetTransform().Position().x);
        auto* body = crate->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // The mass comes from the demo_crate template and has to change together with it.
        EXPECT_FLOAT_EQ(physics.World().Mass(body->Body()), 5.0f);
        EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.03f);
    }
    // The ground's body plus one for each of the three crates.
    EXPECT_EQ(physics.World().BodyCount(), 4u);
}

TEST_F(PhysicsComponents, ScaledObjectsScaleTheirShapes) {
    struct Case {
        const char* what;
        std::function<void(scene::GameObject&)> add;
        // Height of the shape's top at scale 2 with the centre at 0. Box, sphere and mesh have a
        // half height of 0.5 and give 1; the capsule's is 1 and gives 2.
        float expectedTop;
    };
    const std::vector<Case> cases{
        {"box", [&](scene::GameObject& o) { o.AddComponent<BoxCollider>(services); }, 1.0f},
        {"sphere", [&](scene::GameObject& o) { o.AddComponent<SphereCollider>(services); }, 1.0f},
        {"capsule", [&](scene::GameObject& o) { o.AddComponent<CapsuleCollider>(services); }, 2.0f},
        {"convex mesh", [&](scene::GameObject& o) {
             auto& mesh = o.AddComponent<MeshCollider>(services);
             // Set after the collider was added, so the shape has to follow a later change of the
             // flag.
             mesh.SetConvex(true);
         }, 1.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene::GameObject& object = scene.CreateObject(c.what);
        object.GetTransform().SetPosition({x, 0, 0});
        object.GetTransform().SetLocalScale({2, 2, 2});
        // The collider is given no mesh of its own, so a renderer is put on the object first to
        // supply one. The text is compared as a std::string because == on two char pointers would
        // compare addresses.
        if (std::string(c.what) == "convex mesh") object.AddComponent<MeshRenderer>(services);
        c.add(object);
        const auto hit = physics.Raycast({x, 10, 0}, Vec3::Down(), 20);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, c.expectedTop, 0.05f);
        // Objects of earlier cases stay in the scene; a spacing of 10 keeps them clear of the next
        // ray.
        x += 10.0f;
    }
}

}  // namespace
}  // namespace engine::world::testing
