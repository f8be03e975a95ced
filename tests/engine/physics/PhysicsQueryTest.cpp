/*
 * Casts rays, boxes and spheres into small static scenes and checks which colliders are found, in
 * what order and at what distance. Most tests share one column of a trigger, a car and the ground,
 * and change the filter to see what is passed over. The rest build worlds of their own for
 * compound bodies, explosion falloff and the accuracy of rays on wide floors.
 */
#include <array>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::physics::test {
namespace {

constexpr int kGroundLayer = 8;
constexpr int kCarLayer = 9;

// Three boxes stacked along -y under the ray origin: a trigger, a car, the ground.
struct QueryScene : ::testing::Test {
    PhysicsWorld world;
    BodyId ground;
    BodyId car;
    BodyId zone;
    ColliderId zoneCollider;

    // From top to bottom the trigger spans y 4 to 6, the car 1.5 to 2.5, and the ground's top is
    // at 0. A ray down from y 10 meets them at distances 4, 7.5 and 10. The three owners and the
    // separate layers let a filter single out one of them.
    void SetUp() override {
        ground = AddGround(world, kGroundLayer, 100);
        car = AddBox(world, BodyType::Static, {0, 2, 0}, {0.5f, 0.5f, 0.5f}, 1.0f, kCarLayer, 200);
        BodyDesc d;
        d.type = BodyType::Static;
        d.position = {0, 5, 0};
        d.owner = 300;
        zone = world.CreateBody(d);
        ColliderDesc trigger = Box({1, 1, 1}, 0, 300);
        trigger.isTrigger = true;
        zoneCollider = world.AddCollider(zone, trigger);
    }
};

TEST_F(QueryScene, RayHitsOnlyTheLayersOfItsMask) {
    QueryFilter groundOnly;
    groundOnly.layerMask = 1u << kGroundLayer;
    // The trigger and the car are nearer but on other layers, so the ray must carry on to the
    // ground.
    const auto hit = world.Raycast({0, 10, 0}, Vec3::Down(), 20, groundOnly);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ground);
    EXPECT_EQ(hit->owner, 100u);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);

    QueryFilter none;
    // Nothing in the scene is on layer 20.
    none.layerMask = 1u << 20;
    EXPECT_FALSE(world.Raycast({0, 10, 0}, Vec3::Down(), 20, none));
}

TEST_F(QueryScene, RaySkipsTriggersAndExcludedOwnersWhenAsked) {
    // The default filter includes triggers, so the zone is the nearest hit.
    const auto withTriggers = world.Raycast({0, 10, 0}, Vec3::Down(), 20);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->collider, zoneCollider);

    QueryFilter noTriggers;
    noTriggers.hitTriggers = false;
    const auto solid = world.Raycast({0, 10, 0}, Vec3::Down(), 20, noTriggers);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->body, car);

    const std::array<std::uint64_t, 1> skipCar{200};
    noTriggers.excludeOwners = skipCar;
    const auto past = world.Raycast({0, 10, 0}, Vec3::Down(), 20, noTriggers);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->body, ground);

    const std::array<BodyId, 2> skipBodies{car, ground};
    QueryFilter bodies;
    bodies.hitTriggers = false;
    bodies.excludeBodies = skipBodies;
    EXPECT_FALSE(world.Raycast({0, 10, 0}, Vec3::Down(), 20, bodies));
}

// A body whose colliders have owners of their own is passed over whole only when the
// filter refuses the body itself; a refused child leaves its siblings in reach, and a
// switched-off trigger is passed over like any refused one.
TEST_F(QueryScene, ABodyIsPassedOverOnlyWhenTheFilterRefusesAllOfIt) {
    // The rack stands at x 5, clear of the shared column. Its children cover y 2.5 to 3.5 and 0.5
    // to 1.5, so a ray from above meets the top one first. The body and both children have
    // different owners, so refusing one is not the same as refusing another.
    BodyDesc d;
    d.type = BodyType::Static;
    d.position = {5, 0, 0};
    d.owner = 400;
    const BodyId rack = world.CreateBody(d);
    ColliderDesc top = Box({0.5f, 0.5f, 0.5f}, kCarLayer, 401);
    top.localPosition = {0, 3, 0};
    const ColliderId topCollider = world.AddCollider(rack, top);
    ColliderDesc bottom = Box({0.5f, 0.5f, 0.5f}, kCarLayer, 402);
    bottom.localPosition = {0, 1, 0};
    const ColliderId bottomCollider = world.AddCollider(rack, bottom);

    struct Case {
        const char* what;
        std::vector<std::uint64_t> owners;
        std::vector<BodyId> bodies;
        std::optional<ColliderId> expected;
    };
    const std::vector<Case> cases{
        {"nothing refused", {}, {}, topCollider},
        {"the top child's owner", {401}, {}, bottomCollider},
        {"both children's owners", {401, 402}, {}, std::nullopt},
        {"the body's owner", {400}, {}, std::nullopt},
        {"the body", {}, {rack}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueryFilter filter;
        // Leaves out the ground below the rack, so a fully refused rack gives no hit at all.
        filter.layerMask = 1u << kCarLayer;
        filter.excludeOwners = c.owners;
        filter.excludeBodies = c.bodies;
        const auto hit = world.Raycast({5, 10, 0}, Vec3::Down(), 20, filter);
        // Stops here on a mismatch, so that expected holds a value whenever hit does.
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (hit) {
            EXPECT_EQ(hit->collider, *c.expected);
        }
    }

    ASSERT_TRUE(world.SetColliderEnabled(zoneCollider, false));
    // With the trigger on, this same ray would stop at the zone.
    const auto hit = world.Raycast({0, 10, 0}, Vec3::Down(), 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, car);
}

TEST_F(QueryScene, RaycastAllSortsHitsByDistanceUpToTheCount) {
    std::array<QueryHit, 8> hits{};
    EXPECT_EQ(world.RaycastAll({0, 10, 0}, Vec3::Down(), 20, hits), 3u);
    EXPECT_EQ(hits[0].body, zone);
    EXPECT_EQ(hits[1].body, car);
    EXPECT_EQ(hits[2].body, ground);
    std::array<QueryHit, 2> two{};
    // With room for two, the nearest two are kept and the count is that of the hits written, not
    // of those along the ray.
    EXPECT_EQ(world.RaycastAll({0, 10, 0}, Vec3::Down(), 20, two), 2u);
    EXPECT_EQ(two[1].body, car);
}

TEST_F(QueryScene, ZeroDirectionOrDistanceFindsNothing) {
    // A zero direction, a zero distance and a negative distance give an empty result, not an
    // error.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, Vec3::Zero(), 20));
    EXPECT_FALSE(world.Raycast({0, 10, 0}, Vec3::Down(), 0));
    EXPECT_FALSE(world.SphereCast({0, 10, 0}, 0.5f, Vec3::Down(), -1));
}

TEST_F(QueryScene, BoxCastStartingInsideAColliderSkipsItInsteadOfReportingZero) {
    QueryFilter solid;
    solid.hitTriggers = false;
    // Starts inside the car box and sweeps down.
    const auto hit = world.BoxCast({0, 2, 0}, {0.2f, 0.2f, 0.2f}, Quat::Identity(), Vec3::Down(), 10, solid);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ground);
    EXPECT_GT(hit->distance, 0.0f);
    // The cast box's underside starts at 2 - 0.2 = 1.8, and the ground's top is at 0. The car it
    // starts in must not end the sweep at distance 0.
    EXPECT_NEAR(hit->distance, 1.8f, 0.02f);
}

TEST_F(QueryScene, SphereCastReportsTheFirstSurfaceAlongTheSweep) {
    QueryFilter solid;
    solid.hitTriggers = false;
    const auto hit = world.SphereCast({0, 10, 0}, 0.5f, Vec3::Down(), 20, solid);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, car);
    // The distance is how far the sphere's centre travels: from y 10 to 3, where its underside
    // meets the car's top at 2.5, so 7.
    EXPECT_NEAR(hit->distance, 10.0f - 2.5f - 0.5f, 0.02f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

TEST_F(QueryScene, OverlapSphereListsTouchingCollidersByIdWithTheFilter) {
    std::array<OverlapHit, 4> hits{};
    // The sphere covers y -0.05 to 1.55, so it reaches 0.05 into both the ground and the car. Hits
    // come in id order, and the ground was created first.
    EXPECT_EQ(world.OverlapSphere({0, 0.75f, 0}, 0.8f, hits), 2u);
    EXPECT_EQ(hits[0].body, ground);
    EXPECT_EQ(hits[1].body, car);
    QueryFilter cars;
    cars.layerMask = 1u << kCarLayer;
    EXPECT_EQ(world.OverlapSphere({0, 0.75f, 0}, 0.8f, hits, cars), 1u);
    EXPECT_EQ(hits[0].owner, 200u);
    // The small box lies wholly inside the trigger without crossing its surface, and that still
    // counts as an overlap.
    EXPECT_EQ(world.OverlapBox({0, 5, 0}, {0.1f, 0.1f, 0.1f}, Quat::Identity(), hits), 1u);
    QueryFilter noTriggers;
    noTriggers.hitTriggers = false;
    EXPECT_EQ(world.OverlapBox({0, 5, 0}, {0.1f, 0.1f, 0.1f}, Quat::Identity(), hits, noTriggers), 0u);
}

TEST_F(QueryScene, DisabledColliderIsInvisibleToQueries) {
    // Switching off the body's one collider is enough to hide the car, although the body itself
    // stays in the world.
    world.SetColliderEnabled(world.Colliders(car)[0], false);
    QueryFilter solid;
    solid.hitTriggers = false;
    const auto hit = world.Raycast({0, 10, 0}, Vec3::Down(), 20, solid);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ground);
}

TEST(PhysicsQuery, CompoundBodyReportsTheChildColliderThatWasHit) {
    PhysicsWorld world;
    BodyDesc d;
    d.type = BodyType::Static;
    const BodyId body = world.CreateBody(d);
    ColliderDesc left = Box({0.5f, 0.5f, 0.5f}, 0, 1);
    left.localPosition = {-2, 0, 0};
    ColliderDesc right = Box({0.5f, 0.5f, 0.5f}, 3, 2);
    right.localPosition = {2, 0, 0};
    const ColliderId l = world.AddCollider(body, left);
    const ColliderId r = world.AddCollider(body, right);
    const auto hitRight = world.Raycast({2, 5, 0}, Vec3::Down(), 10);
    ASSERT_TRUE(hitRight);
    // Both children belong to one body, so the collider and its owner are what tell the two hits
    // apart.
    EXPECT_EQ(hitRight->collider, r);
    EXPECT_EQ(hitRight->owner, 2u);
    const auto hitLeft = world.Raycast({-2, 5, 0}, Vec3::Down(), 10);
    ASSERT_TRUE(hitLeft);
    EXPECT_EQ(hitLeft->collider, l);
    QueryFilter layer3;
    layer3.layerMask = 1u << 3;
    // Layers are checked per collider: the right child is on layer 3, but this ray passes over the
    // left one, which is on layer 0.
    EXPECT_FALSE(world.Raycast({-2, 5, 0}, Vec3::Down(), 10, layer3));
}

TEST(PhysicsQuery, ExplosionForceFallsOffLinearlyToTheRadius) {
    PhysicsWorld world;
    world.SetGravity({});
    const BodyId near = AddBox(world, BodyType::Dynamic, {2, 0, 0}, {0.5f, 0.5f, 0.5f});
    const BodyId far = AddBox(world, BodyType::Dynamic, {12, 0, 0}, {0.5f, 0.5f, 0.5f});
    world.AddExplosionForce(near, 10, {0, 0, 0}, 10, 0, ForceMode::VelocityChange);
    // At 12 from the centre the body is beyond the radius of 10, so the call reports false and the
    // velocity stays zero.
    EXPECT_FALSE(world.AddExplosionForce(far, 10, {0, 0, 0}, 10, 0, ForceMode::VelocityChange));
    world.Step(kDt);
    // Falloff is measured to the body's centre at distance 2, giving 10 * 0.8 = 8. Measured to its
    // near face at 1.5, it would be 8.5.
    EXPECT_NEAR(world.LinearVelocity(near).x, 10.0f * (1.0f - 2.0f / 10.0f), 1e-4f);
    EXPECT_FLOAT_EQ(world.LinearVelocity(far).x, 0.0f);
}

}  // namespace
}  // namespace engine::physics::test

namespace engine::physics::test {
namespace {

// Arena floors are single wide boxes; a wheel ray must read their top to the millimetre.
// Bullet's convex ray test drifts past about 300 m half-width, so bigger floors are tiled.
TEST(RayPrecision, RayOntoAWideBoxReadsItsTopExactly) {
    // One small floor and one near the stated limit.
    for (float halfWidth : {5.0f, 250.0f}) {
        PhysicsWorld world;
        AddBox(world, BodyType::Static, {0, -0.5f, 0}, {halfWidth, 0.5f, halfWidth});
        // The second origin is off centre, at x 125 and z -75 for the wide floor, because an error
        // may not show in the middle. Both start 0.75 above the top, which is at y 0.
        for (const Vec3 origin : {Vec3{0, 0.75f, 0}, Vec3{halfWidth * 0.5f, 0.75f, -halfWidth * 0.3f}}) {
            const auto hit = world.Raycast(origin, Vec3::Down(), 2.0f);
            ASSERT_TRUE(hit) << halfWidth;
            EXPECT_NEAR(hit->distance, 0.75f, 0.002f) << "half width " << halfWidth;
            EXPECT_NEAR(hit->point.y, 0.0f, 0.002f) << "half width " << halfWidth;
        }
    }
}

}  // namespace
}  // namespace engine::physics::test
