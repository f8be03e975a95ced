/*
 * Steps small scenes and checks the collision and trigger events they produce: their phases, which
 * side they describe, their order, and what happens when colliders or bodies change in between. A
 * touching pair is reported twice, once from the view of each side, so the tests pick out events
 * by collider or body. Most tests connect a Recorder before stepping and count what it gathered,
 * while those that need contact points or act during dispatch connect a handler of their own.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::physics::test {
namespace {

// The handlers capture this, so a Recorder must stay where it was built while connected. The tests
// declare it after the world, so it is destroyed first.
struct Recorder {
    std::vector<CollisionEvent> collisions;
    std::vector<TriggerEvent> triggers;
    Connection c1;
    Connection c2;

    explicit Recorder(PhysicsWorld& world)
        : c1(world.Collisions().Connect([this](const CollisionEvent& e) {
              collisions.push_back(e);
              // The kept copy drops its contact points. A test that needs them reads them inside
              // its own handler.
              collisions.back().points = {};
          })),
          c2(world.Triggers().Connect([this](const TriggerEvent& e) { triggers.push_back(e); })) {}

    // Counts one side's view, since the same contact also arrives with the two colliders swapped.
    int CountTrigger(ContactPhase phase, ColliderId self) const {
        int n = 0;
        for (const auto& e : triggers) n += (e.phase == phase && e.collider == self) ? 1 : 0;
        return n;
    }
    int CountCollision(ContactPhase phase, BodyId self) const {
        int n = 0;
        for (const auto& e : collisions) n += (e.phase == phase && e.body == self) ? 1 : 0;
        return n;
    }
};

// A static trigger spanning -1 to 1 on each axis and a small dynamic box at x -3. Without gravity
// the box stays put or keeps the velocity a test gives it. Owners 7 and 9 tell the two sides apart
// in events.
struct TriggerScene : ::testing::Test {
    PhysicsWorld world;
    BodyId zone;
    ColliderId zoneCollider;
    BodyId mover;
    ColliderId moverCollider;

    void SetUp() override {
        world.SetGravity({});
        BodyDesc d;
        d.type = BodyType::Static;
        d.owner = 7;
        zone = world.CreateBody(d);
        ColliderDesc trigger = Box({1, 1, 1}, 0, 7);
        trigger.isTrigger = true;
        zoneCollider = world.AddCollider(zone, trigger);
        mover = AddBox(world, BodyType::Dynamic, {-3, 0, 0}, {0.25f, 0.25f, 0.25f}, 1.0f, 0, 9);
        moverCollider = world.Colliders(mover)[0];
    }
};

TEST_F(TriggerScene, EnterStayAndExitAsABodyPassesThrough) {
    Recorder rec(world);
    world.SetLinearVelocity(mover, {5, 0, 0});
    RunSteps(world, 8);  // 0.8 m: not yet at the trigger (its face at x = -1, the box face at -2.2)
    EXPECT_TRUE(rec.triggers.empty());
    RunSteps(world, 92);  // passes x = 6
    EXPECT_EQ(rec.CountTrigger(ContactPhase::Enter, zoneCollider), 1);
    EXPECT_EQ(rec.CountTrigger(ContactPhase::Exit, zoneCollider), 1);
    // The shapes overlap while the box centre is between x -1.25 and 1.25. At 0.1 m a step that is
    // about 25 steps, well over the 10 asked for.
    EXPECT_GT(rec.CountTrigger(ContactPhase::Stay, zoneCollider), 10);
    EXPECT_EQ(rec.CountTrigger(ContactPhase::Enter, moverCollider), 1);
    // isTrigger describes the event's own collider, while the other fields describe its partner,
    // so the two views differ.
    for (const auto& e : rec.triggers) {
        if (e.collider == zoneCollider) {
            EXPECT_TRUE(e.isTrigger);
            EXPECT_EQ(e.otherOwner, 9u);
            EXPECT_EQ(e.otherBody, mover);
        } else {
            EXPECT_FALSE(e.isTrigger);
            EXPECT_EQ(e.otherOwner, 7u);
        }
    }
    // Enter comes first and exit last.
    EXPECT_EQ(rec.triggers.front().phase, ContactPhase::Enter);
    EXPECT_EQ(rec.triggers.back().phase, ContactPhase::Exit);
    // No collision response from a trigger.
    EXPECT_NEAR(world.LinearVelocity(mover).x, 5.0f, 1e-4f);
}

TEST_F(TriggerScene, OnlyReallyTouchingShapesCount) {
    Recorder rec(world);
    // 5 cm apart: inside any broadphase margin but not touching.
    world.Teleport(mover, {-1.3f, 0, 0});
    RunSteps(world, 3);
    EXPECT_TRUE(rec.triggers.empty());
}

TEST_F(TriggerScene, SwitchedOffTriggerSendsNoExitAndEntersAgainWhenBack) {
    Recorder rec(world);
    world.Teleport(mover, {0, 0, 0});
    RunSteps(world, 3);
    ASSERT_EQ(rec.CountTrigger(ContactPhase::Enter, zoneCollider), 1);
    world.SetColliderEnabled(zoneCollider, false);
    RunSteps(world, 3);
    // Switching a collider off drops the pair silently for both sides, so code that tracks who is
    // inside cannot wait for an Exit here.
    EXPECT_EQ(rec.CountTrigger(ContactPhase::Exit, zoneCollider), 0);
    EXPECT_EQ(rec.CountTrigger(ContactPhase::Exit, moverCollider), 0);
    // The total must stay the same, which also rules out further Stay events.
    const std::size_t before = rec.triggers.size();
    RunSteps(world, 2);
    EXPECT_EQ(rec.triggers.size(), before);
    world.SetColliderEnabled(zoneCollider, true);
    RunSteps(world, 1);
    // The box never left the zone, yet switching the trigger back on starts a new contact with a
    // second Enter.
    EXPECT_EQ(rec.CountTrigger(ContactPhase::Enter, zoneCollider), 2);
}

TEST_F(TriggerScene, RemovedBodySendsNoExit) {
    Recorder rec(world);
    world.Teleport(mover, {0, 0, 0});
    RunSteps(world, 2);
    world.RemoveBody(mover);
    RunSteps(world, 2);
    EXPECT_EQ(rec.CountTrigger(ContactPhase::Exit, zoneCollider), 0);
}

TEST(PhysicsContacts, ImpulsePushesEachSideAwayFromTheOther) {
    PhysicsWorld world;
    const BodyId ground = AddGround(world, 0, 1);
    // The box's underside starts 0.1 above the ground, so at 5 m/s it lands within the three
    // steps.
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, 10.0f, 0, 2);
    world.SetLinearVelocity(box, {0, -5, 0});
    Recorder rec(world);
    RunSteps(world, 3);
    ASSERT_GE(rec.CountCollision(ContactPhase::Enter, box), 1);
    bool checked = false;
    for (const auto& e : rec.collisions) {
        if (e.phase != ContactPhase::Enter) continue;
        if (e.body == box) {
            // The impulse is the one received by the event's own body: up for the box, down for
            // the ground. The relative velocity is that body's minus the other's from before the
            // impact was resolved, so the box sees about -5 and the ground about 5.
            EXPECT_EQ(e.otherBody, ground);
            EXPECT_EQ(e.otherOwner, 1u);
            EXPECT_GT(e.impulse.y, 1.0f);
            EXPECT_LT(e.relativeVelocity.y, -4.0f);
            checked = true;
        } else {
            EXPECT_EQ(e.body, ground);
            EXPECT_LT(e.impulse.y, -1.0f);
            EXPECT_GT(e.relativeVelocity.y, 4.0f);
        }
    }
    // Guards against the loop passing without having met an event from the box's side.
    EXPECT_TRUE(checked);
}

TEST(PhysicsContacts, ContactPointsCarryNormalsTowardsEachSide) {
    PhysicsWorld world;
    AddGround(world);
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    bool seen = false;
    Connection c = world.Collisions().Connect([&](const CollisionEvent& e) {
        // Exit events are left out because the shapes have parted and points are not expected.
        if (e.phase == ContactPhase::Exit) return;
        ASSERT_FALSE(e.points.empty());
        for (const ContactPoint& p : e.points) {
            // The normal points towards the event's own body, so it is up for the box on top and
            // down for the ground.
            EXPECT_NEAR(p.normal.y, e.body == box ? 1.0f : -1.0f, 1e-3f);
            EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        }
        seen = true;
    });
    RunSteps(world, 5);
    EXPECT_TRUE(seen);
}

TEST(PhysicsContacts, LayerChangeAtRunTimeStopsCollisionsAtOnce) {
    PhysicsWorld world;
    LayerMatrix layers;
    layers.SetCollides(12, 0, false);  // the ghost layer passes through the ground
    world.SetLayerMatrix(layers);
    AddGround(world);
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    Recorder rec(world);
    RunSteps(world, 30);
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.03f);
    ASSERT_EQ(rec.CountCollision(ContactPhase::Enter, box), 1);
    world.SetBodyLayer(box, 12);
    RunSteps(world, 1);
    // Unlike switching a collider off, a layer change that ends a contact does send an Exit, and
    // on the very next step.
    EXPECT_EQ(rec.CountCollision(ContactPhase::Exit, box), 1);
    RunSteps(world, 20);
    EXPECT_LT(world.Position(box).y, 0.0f);
    // Sinking through the ground must not count as touching it again.
    EXPECT_EQ(rec.CountCollision(ContactPhase::Enter, box), 1);
}

TEST(PhysicsContacts, ChildColliderLayersFilterPairsOfOneBody) {
    PhysicsWorld world;
    LayerMatrix layers;
    layers.SetCollides(12, 0, false);
    world.SetLayerMatrix(layers);
    AddGround(world);
    BodyDesc d;
    d.position = {0, 1, 0};
    const BodyId car = world.CreateBody(d);
    ColliderDesc hull = Box({0.5f, 0.5f, 0.5f});
    ColliderDesc receiver = Box({0.5f, 0.2f, 0.5f});
    // The receiver reaches down to -0.8 - 0.2 = -1.0 below the body's origin and the hull to -0.5.
    // The body therefore rests at y 1.0 on the receiver, and at 0.5 once the receiver ignores the
    // ground.
    receiver.localPosition = {0, -0.8f, 0};
    const ColliderId hullId = world.AddCollider(car, hull);
    const ColliderId receiverId = world.AddCollider(car, receiver);
    RunSteps(world, 40);
    // Rests on the lower receiver box.
    EXPECT_NEAR(world.Position(car).y, 1.0f, 0.05f);
    world.SetColliderLayer(receiverId, 12);
    RunSteps(world, 40);
    // Now only the hull touches the ground.
    EXPECT_NEAR(world.Position(car).y, 0.5f, 0.05f);
    (void)hullId;
}

TEST(PhysicsContacts, EventsAreDispatchedOnceAndInColliderIdOrder) {
    PhysicsWorld world;
    AddGround(world);
    // The boxes stand 2 apart and are 1 wide, so they touch the ground but not each other.
    for (int i = 0; i < 4; ++i) AddBox(world, BodyType::Dynamic, {static_cast<float>(i) * 2.0f, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    std::vector<std::pair<std::uint64_t, std::uint64_t>> order;
    Connection c = world.Collisions().Connect([&](const CollisionEvent& e) {
        // Putting the smaller key first gives both views of a contact the same entry.
        order.emplace_back(std::min(e.collider.Key(), e.otherCollider.Key()), std::max(e.collider.Key(), e.otherCollider.Key()));
    });
    world.Step(kDt);
    world.DispatchContacts();
    // The second call must find nothing left to send. Four contacts seen from two sides make 8
    // events, where a repeat would make 16.
    world.DispatchContacts();
    ASSERT_EQ(order.size(), 8u);
    // Entries come in twos, one for each side, so every second entry is compared with the one
    // before it.
    for (std::size_t i = 2; i < order.size(); i += 2) EXPECT_LT(order[i - 2], order[i]);
}

TEST(PhysicsContacts, HandlerRemovingBothBodiesIsSafeAndLaterEventsAreSkipped) {
    PhysicsWorld world;
    const BodyId ground = AddGround(world);
    const BodyId box = AddBox(world, BodyType::Dynamic, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    int calls = 0;
    Connection c = world.Collisions().Connect([&](const CollisionEvent&) {
        // One contact has two events waiting. The first call removes both bodies, so the second
        // event must be skipped and the count stays at 1.
        ++calls;
        world.RemoveBody(box);
        world.RemoveBody(ground);
        world.Step(kDt);  // refused while dispatching
    });
    RunSteps(world, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.BodyCount(), 0u);
}

}  // namespace
}  // namespace engine::physics::test
