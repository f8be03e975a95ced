/*
 * Checks how a car loses its panels and blows up, using a real physics world with a hull and five
 * panels. Damage reaches the controller either as a hit, with an impulse that selects the side and
 * an amount that wears down its panels, or as a collision force, or as outright destruction. The
 * Car helper owns world, hull and controller and counts the break signals per panel. Tests on
 * bodies step the world before reading velocities, because impulses show up there only after a
 * step. The remaining tests cover the single breakable view and the loading of panel
 * configurations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "gameplay/car/CarDestructionController.h"
#include "gameplay/car/CarPartsConfigLoader.h"
#include "gameplay/car/ExplodableView.h"
#include "gameplay/car/HealthModel.h"

namespace gameplay::car {
namespace {

using core::utilities::Direction;
using engine::Vec3;
using engine::physics::BodyDesc;
using engine::physics::BodyId;
using engine::physics::BodyType;
using engine::physics::ColliderDesc;
using engine::physics::PhysicsWorld;

constexpr float kMaxHealth = 100.0f;

// Creates a body with one box collider. Gravity is off, so any velocity a test reads later comes
// from hits or explosions, and an untouched body stays at exactly zero.
BodyId AddBox(PhysicsWorld& world, const Vec3& position, BodyType type, float mass, const Vec3& halfExtents) {
    BodyDesc desc;
    desc.type = type;
    desc.mass = mass;
    desc.position = position;
    desc.useGravity = false;
    const BodyId body = world.CreateBody(desc);
    ColliderDesc collider;
    collider.halfExtents = halfExtents;
    world.AddCollider(body, collider);
    return body;
}

BreakablePanelConfig PanelAt(Direction side, float share, const Vec3& position) {
    BreakablePanelConfig panel;
    panel.Side = side;
    panel.HealthShare = share;
    panel.LocalPosition = position;
    // Panels on the flanks are thin along x and long along z, while front and rear ones are wide
    // along x.
    const bool flank = side == Direction::Left || side == Direction::Right;
    panel.HalfExtents = flank ? Vec3(0.05f, 0.2f, 0.6f) : Vec3(0.6f, 0.05f, 0.2f);
    return panel;
}

// Panels 0 and 1 front (bumper, hood), 2 rear, 3 left, 4 right, as the shipped cars have them.
CarDestructionConfig TestConfig() {
    CarDestructionConfig config;
    // With 100 health the shares become damage limits of 20 and 30 for the front panels and 25 for
    // each of the others. The order fixes the indices used by the expected lists and by the break
    // counters.
    config.Panels = {PanelAt(Direction::Front, 0.2f, {0, 0, 2.2f}), PanelAt(Direction::Front, 0.3f, {0, 0.6f, 1.2f}),
                     PanelAt(Direction::Rear, 0.25f, {0, 0, -2.2f}), PanelAt(Direction::Left, 0.25f, {-1.2f, 0, 0}),
                     PanelAt(Direction::Right, 0.25f, {1.2f, 0, 0})};
    return config;
}

// A destructible car with its own world. Members are initialised in declaration order, so the
// world has to stay ahead of the hull and the hull ahead of the controller, each being used to
// build the next. The signal handler captures this, so an instance must not be copied or moved.
struct Car {
    PhysicsWorld world;
    BodyId hull;
    CarDestructionController destruction;
    // One counter per panel of TestConfig; a configuration with more than five panels would make
    // the handler write past the end.
    std::vector<int> breaks = std::vector<int>(5, 0);
    engine::Connection broken;

    explicit Car(CarDestructionConfig config = TestConfig())
        : hull(AddBox(world, {0, 0, 0}, BodyType::Dynamic, 1000.0f, {0.9f, 0.35f, 1.9f})),
          destruction(world, hull, std::move(config), kMaxHealth) {
        broken = destruction.PanelBroken.Connect([this](const CarDestructionController::Panel& panel) {
            // The panel's index is its distance from the start of the panel array, which works
            // only because the signal passes a reference to the stored element and not to a copy.
            ++breaks[static_cast<std::size_t>(&panel - destruction.Panels().data())];
        });
    }
    std::vector<int> Detached() const {
        std::vector<int> detached;
        for (const auto& panel : destruction.Panels()) detached.push_back(panel.Detached() ? 1 : 0);
        return detached;
    }
};

struct SideCase {
    const char* name;
    // The impulse the hit gave the car: a hit on the nose pushes it backwards.
    Vec3 impulse;
    std::vector<float> damage;
    std::vector<int> detached;
};

class DamageBySide : public testing::TestWithParam<SideCase> {};

TEST_P(DamageBySide, WearsOffThePanelsOfTheHitSide) {
    Car car;
    // All hits of a case share one impulse, so their damage adds up on the same side.
    for (float damage : GetParam().damage) car.destruction.TakeHit(GetParam().impulse, damage);
    EXPECT_EQ(car.Detached(), GetParam().detached);
    // Each panel comes off at most once, however much damage follows.
    for (int count : car.breaks) EXPECT_LE(count, 1);
}

// Reaching a share exactly is enough: 20 damage takes the bumper, 19 does not. Of a 50 damage hit,
// 20 goes to the bumper and the remaining 30 just meets the limit of the hood. A purely vertical
// impulse picks no side, so even 90 damage leaves all panels on.
INSTANTIATE_TEST_SUITE_P(
    Sides, DamageBySide,
    testing::Values(SideCase{"FrontBumperAtItsShare", {0, 0, -500}, {20}, {1, 0, 0, 0, 0}},
                    SideCase{"FrontBelowItsShare", {0, 0, -500}, {19}, {0, 0, 0, 0, 0}},
                    SideCase{"FrontAddsUpOverHits", {0, 0, -500}, {10, 10}, {1, 0, 0, 0, 0}},
                    SideCase{"FrontLeftoverGoesToTheHood", {0, 0, -500}, {50}, {1, 1, 0, 0, 0}},
                    SideCase{"FrontManyHitsBreakEachOnce", {0, 0, -500}, {60, 60, 60}, {1, 1, 0, 0, 0}},
                    SideCase{"Rear", {0, 0, 500}, {30}, {0, 0, 1, 0, 0}},
                    SideCase{"Left", {500, 0, 0}, {30}, {0, 0, 0, 1, 0}},
                    SideCase{"Right", {-500, 0, 0}, {30}, {0, 0, 0, 0, 1}},
                    SideCase{"FromAboveNoSide", {0, -500, 0}, {90}, {0, 0, 0, 0, 0}},
                    SideCase{"NoDamage", {0, 0, -500}, {0}, {0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST(CarDestruction, CollisionsBreakPanelsOnlyAboveTheBreakForce) {
    CarDestructionConfig config = TestConfig();
    // Chances of 1 and 0 take the randomness out of the result, leaving the force threshold as the
    // deciding factor.
    config.PartDestructionChance = 1.0f;
    Car car(config);
    // A force equal to the limit breaks nothing; one percent more takes off both front panels at
    // once, without the damage shares playing a part.
    car.destruction.OnCollision({0, 0, -config.PartBreakForce});
    EXPECT_EQ(car.Detached(), (std::vector<int>{0, 0, 0, 0, 0}));
    car.destruction.OnCollision({0, 0, -config.PartBreakForce * 1.01f});
    EXPECT_EQ(car.Detached(), (std::vector<int>{1, 1, 0, 0, 0}));

    config.PartDestructionChance = 0.0f;
    // A new car is needed because the constructor takes the configuration by value, so changing
    // config does not reach the first one.
    Car sturdy(config);
    sturdy.destruction.OnCollision({0, 0, -config.PartBreakForce * 2.0f});
    EXPECT_EQ(sturdy.Detached(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(CarDestruction, DeathExplodesOnceAndAReviveRearmsIt) {
    Car car;
    HealthConfig healthConfig;
    // No protection window, so the later hits are not held off by it.
    healthConfig.InvulnerabilityTime = 0.0f;
    HealthModel health(healthConfig);
    auto death = health.Death.Connect([&](HealthModel::SourcePtr) { car.destruction.DestroyCar(); });
    int exploded = 0;
    auto explosion = car.destruction.Exploded.Connect([&] { ++exploded; });

    health.TakeDamage(100.0f, nullptr);
    // The car is already dead, so neither this hit nor the kill may raise Death again. The direct
    // DestroyCar call then bypasses the health model and checks that the controller itself refuses
    // a second explosion.
    health.TakeDamage(10.0f, nullptr);
    health.Kill(nullptr);
    car.destruction.DestroyCar();
    EXPECT_EQ(exploded, 1);
    EXPECT_EQ(car.destruction.ExplosionCount(), 1);
    EXPECT_EQ(car.breaks, (std::vector<int>{1, 1, 1, 1, 1}));
    // Thrown up by the burst.
    car.world.Step(0.02f);
    EXPECT_GT(car.world.LinearVelocity(car.hull).y, 1.0f);

    // Both halves have to be reset: this call puts the panels back, stops the hull and lets the
    // controller explode again, while ResetHealth lets the model raise Death again. Without either
    // one, the kill below would not give a second explosion.
    car.destruction.CancelDestruction();
    health.ResetHealth();
    EXPECT_EQ(car.Detached(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(car.world.LinearVelocity(car.hull), Vec3::Zero());
    health.Kill(nullptr);
    EXPECT_EQ(exploded, 2);
}

TEST(CarDestruction, ADestroyedCarsPanelsAreLooseBodiesUntilTheWreckHides) {
    CarDestructionConfig config = TestConfig();
    // Without the explosion's push and spin, the panels' motion checked below comes from breaking
    // off alone.
    config.ExplosionForce = 0.0f;
    config.ExplosionTorque = 0.0f;
    Car car(config);
    // A panel knocked off earlier stays off and is not broken again by the burst.
    car.destruction.TakeHit({1000, 0, 0}, 30.0f);
    car.destruction.DestroyCar();
    EXPECT_EQ(car.breaks, (std::vector<int>{1, 1, 1, 1, 1}));
    for (const auto& panel : car.destruction.Panels()) {
        // A fatal assertion, because the lines after it dereference the view.
        ASSERT_NE(panel.view, nullptr);
        EXPECT_TRUE(panel.view->IsBroken());
        const BodyId body = panel.view->Body();
        ASSERT_TRUE(car.world.IsAlive(body));
        EXPECT_FALSE(car.world.IsKinematic(body));
    }
    const std::size_t bodies = car.world.BodyCount();
    for (int i = 0; i < 10; ++i) car.world.Step(0.02f);
    for (const auto& panel : car.destruction.Panels()) {
        // The hull was created unrotated at the origin, so a local panel position is also its
        // starting world position. A positive dot product means that the panel has moved further
        // out along that direction.
        const Vec3 from = panel.config.LocalPosition;
        // Flying away from the hull.
        EXPECT_GT(engine::Dot(car.world.Position(panel.view->Body()) - from, from), 0.0f);
    }

    bool hidden = false;
    auto hide = car.destruction.CarHidden.Connect([&] { hidden = true; });
    // Two halves of the hide time: the first must not hide the wreck, the second reaches the limit
    // exactly and must. Hiding removes the five panel bodies, while the hull stays in the world.
    car.destruction.Tick(config.CarHideTime * 0.5f);
    EXPECT_FALSE(hidden);
    car.destruction.Tick(config.CarHideTime * 0.5f);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(car.world.BodyCount(), bodies - config.Panels.size());
}

TEST(CarDestruction, TheBlastThrowsNearbyBodiesOnly) {
    Car car;
    // Two equal bodies on the same line, one inside the reach of the blast at 5 units and one
    // outside it at 20, so distance is the sole difference.
    const BodyId near = AddBox(car.world, {0, 0, 5}, BodyType::Dynamic, 100.0f, {0.5f, 0.5f, 0.5f});
    const BodyId far = AddBox(car.world, {0, 0, 20}, BodyType::Dynamic, 100.0f, {0.5f, 0.5f, 0.5f});
    car.destruction.DestroyCar();
    car.world.Step(0.02f);
    EXPECT_GT(car.world.LinearVelocity(near).z, 0.5f);
    EXPECT_EQ(car.world.LinearVelocity(far), Vec3::Zero());
}

TEST(ExplodableView, BreakFreesTheBodyAndRaisesBrokenEachTime) {
    PhysicsWorld world;
    const BodyId body = AddBox(world, {0, 0, 0}, BodyType::Kinematic, 5.0f, {0.5f, 0.5f, 0.5f});
    ExplodableView view(world, body);
    int broken = 0;
    auto connection = view.Broken.Connect([&](ExplodableView& sender) {
        EXPECT_EQ(&sender, &view);
        ++broken;
    });
    EXPECT_FALSE(view.IsBroken());
    view.Break();
    // A second Break on a broken view still raises the signal, so listeners that want a single
    // event have to filter it themselves.
    view.Break();
    EXPECT_EQ(broken, 2);
    EXPECT_TRUE(view.IsBroken());
    EXPECT_FALSE(world.IsKinematic(body));

    // Explode breaks the view too, hence the third signal. The impulse of 10 on a mass of 5 gives
    // 10 / 5 = 2 units per second along z.
    view.Explode(Vec3(0, 0, 10));
    EXPECT_EQ(broken, 3);
    world.Step(0.02f);
    EXPECT_NEAR(world.LinearVelocity(body).z, 2.0f, 0.05f);
}

TEST(CarPartsConfigLoader, EveryShippedCarHasPanelsOnAllFourSides) {
    const CarPartsConfigLoader loader(CP_ASSETS_DIR);
    for (const char* car : {"car_brute", "car_buggy", "car_rocket", "car_runner", "car_starter", "car_tank"}) {
        // Adds the car's name to any failure inside the loop, which would otherwise not tell which
        // configuration lacks a side.
        SCOPED_TRACE(car);
        const CarDestructionConfig config = loader.LoadDestruction("destruction_default", car);
        for (Direction side : {Direction::Front, Direction::Rear, Direction::Left, Direction::Right}) {
            EXPECT_TRUE(std::any_of(config.Panels.begin(), config.Panels.end(),
                                    [&](const BreakablePanelConfig& panel) { return panel.Side == side; }));
        }
    }
}

TEST(CarPartsConfigLoader, ABadPanelNamesItsField) {
    // "Up" is not one of the accepted sides. The error has to carry the full path with the panel's
    // index, so that a mistake in a long list can be found.
    const nlohmann::json car = nlohmann::json::parse(R"({"BreakablePanels": [{"Side": "Up"}]})");
    try {
        CarPartsConfigLoader::ReadDestruction(nlohmann::json::object(), car);
        FAIL() << "accepted a panel with no side";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("BreakablePanels[0].Side"), std::string::npos);
    }
}

}  // namespace
}  // namespace gameplay::car
