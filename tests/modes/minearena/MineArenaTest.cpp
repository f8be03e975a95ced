/*
 * Exercises the arena's mines and the bots that avoid them. Mine tests build scene objects and
 * mostly hand contacts straight to the controller, then read heading, speed or health; one test
 * runs the physics to check the trigger events themselves. Bot tests need no scene: the brain asks
 * callbacks for the car and mine positions, so a test edits those fields, calls Step and reads the
 * steering target. Random sources are seeded, which makes each run repeatable. The last test
 * covers the refusal of bad config values.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "core/participants/PlayersModel.h"
#include "engine/world/SphereCollider.h"
#include "gameplay/car/DamageTakerView.h"
#include "modes/minearena/ArenaMinesController.h"
#include "modes/minearena/DamagingHit.h"
#include "modes/minearena/MineArenaBotBrain.h"
#include "tests/engine/world/WorldFixture.h"

namespace modes::minearena::testing {
namespace {

using engine::Vec3;

// An arena centred on the origin with mines as kinematic triggers.
class MineArenaTest : public engine::world::testing::WorldFixture {
protected:
    // The wall needs only its tag, not a collider, because the tests pass it to OnTriggerEnter
    // themselves.
    MineArenaTest() {
        arena = &scene.CreateObject("Arena").AddComponent<MineArenaView>();
        wall = &scene.CreateObject("Wall");
        wall->SetTag("Level");
    }

    core::modeservices::DamagingObjectView& AddMine(const Vec3& position) {
        engine::scene::GameObject& mine = scene.CreateObject("Mine");
        // Mines hang under the arena because ArenaMinesController is given only the arena and
        // takes up its mines from there.
        mine.GetTransform().SetParent(&arena->GetGameObject().GetTransform());
        mine.GetTransform().SetPosition(position);
        auto& body = mine.AddComponent<engine::world::Rigidbody>(services);
        body.SetIsKinematic(true);
        mine.AddComponent<engine::world::SphereCollider>(services).SetIsTrigger(true);
        return mine.AddComponent<core::modeservices::DamagingObjectView>(services);
    }

    // No collider or body is needed, as contacts are handed over by the tests. The caller keeps
    // its share of the health model and reads the damage from it.
    engine::scene::GameObject& AddCar(const Vec3& position, std::shared_ptr<gameplay::car::HealthModel> health) {
        engine::scene::GameObject& car = scene.CreateObject("Car");
        car.GetTransform().SetPosition(position);
        car.AddComponent<gameplay::car::DamageTakerView>().SetHealth(std::move(health));
        return car;
    }

    MineArenaGameModeConfig config;
    core::utilities::RandomSource random{3};
    MineArenaView* arena = nullptr;
    engine::scene::GameObject* wall = nullptr;
};

// The sign tells to which side the heading leans about the up axis, so callers that care only for
// the size take the absolute value.
float HeadingAngleFrom(const Vec3& heading, const Vec3& reference) {
    return engine::SignedAngle(reference, heading, engine::Vec3::Up());
}

// Each wall touch turns the mine towards the centre, within the bounce angle, however the
// mine was heading.
TEST_F(MineArenaTest, AWallTurnsTheMineBackTowardsTheCentreEachTime) {
    const Vec3 places[] = {{18, 1, 0}, {-18, 1, 5}, {3, 1, -18}, {12, 1, 12}};
    for (const Vec3& place : places) {
        auto& view = AddMine(place);
        MineController mine(*arena, view, config, nullptr, random);
        // From the second touch on, the mine already has a bounced heading. Staying within the
        // angle each time shows that the new heading is worked out from the place and does not add
        // up turns.
        for (int touch = 0; touch < 3; ++touch) {
            mine.OnTriggerEnter(*wall);
            // The height is dropped, since mines travel level. From {12, 1, 12} the way to the
            // centre is about {-0.71, 0, -0.71}.
            const Vec3 toCentre = Vec3{-place.x, 0, -place.z}.Normalized();
            EXPECT_NEAR(mine.Heading().Length(), 1.0f, 1e-4f);
            EXPECT_NEAR(mine.Heading().y, 0.0f, 1e-6f);
            EXPECT_LE(std::abs(HeadingAngleFrom(mine.Heading(), toCentre)), config.BounceAngle + 0.01f);
        }
    }
}

// A mine on the centre itself has no way to the centre: its heading is zero, never NaN; a
// car right on a mine gets no push, but the damage.
TEST_F(MineArenaTest, DirectionsShorterThanTheLimitAreZero) {
    auto& view = AddMine({0, 1, 0});
    MineController mine(*arena, view, config, nullptr, random);
    // Once the height is dropped, the way from {0, 1, 0} to the centre has length zero, and
    // dividing by that length would give NaN.
    mine.OnTriggerEnter(*wall);
    EXPECT_EQ(mine.Heading(), (Vec3{0, 0, 0}));
    // A length of 1e-6 falls under the limit and gives zero, while {0, 3, 4} has length 5 and is
    // divided normally.
    EXPECT_EQ(SafeNormalized({1e-6f, 0, 0}), (Vec3{0, 0, 0}));
    EXPECT_EQ(SafeNormalized({0, 3, 4}), (Vec3{0, 0.6f, 0.8f}));
    auto health = std::make_shared<gameplay::car::HealthModel>(gameplay::car::HealthConfig{});
    mine.OnTriggerEnter(AddCar({0, 1, 0}, health));
    EXPECT_FLOAT_EQ(health->Health(), 100.0f - config.MineDamage);
}

TEST_F(MineArenaTest, EveryCarContactDamagesAndTheMineKeepsItsHeading) {
    auto& view = AddMine({5, 1, 0});
    MineController mine(*arena, view, config, nullptr, random);
    const Vec3 heading = mine.Heading();
    auto health = std::make_shared<gameplay::car::HealthModel>(gameplay::car::HealthConfig{});
    engine::scene::GameObject& car = AddCar({7, 1, 0}, health);
    // Two enters with no exit or pause between them both count: there is no grace time after a
    // hit, so the car loses MineDamage twice.
    mine.OnTriggerEnter(car);
    mine.OnTriggerEnter(car);
    EXPECT_FLOAT_EQ(health->Health(), 100.0f - 2.0f * config.MineDamage);
    EXPECT_EQ(mine.Heading(), heading);
    engine::scene::GameObject& crate = scene.CreateObject("Crate");
    mine.OnTriggerEnter(crate);  // neither wall nor car: ignored
    EXPECT_EQ(mine.Heading(), heading);
}

// A participant with just enough behind it to die: its view and last collided car are empty
// handles, so it suits only code that listens for deaths.
class FakeParticipant : public core::participants::IGameParticipant {
public:
    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override { return death_; }
    bool IsAlive() const override { return alive_; }
    const std::string& VehicleConfig() const override { return vehicle_; }
    engine::scene::ObjectHandle EntityView() const override { return {}; }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }
    void Die() {
        // Cleared before the event is raised, so a listener that asks IsAlive during the event
        // already sees a dead participant.
        alive_ = false;
        death_(*this, nullptr);
    }

private:
    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    std::string vehicle_;
    bool alive_ = true;
};

TEST_F(MineArenaTest, EachDeathSpeedsUpEveryMineForGood) {
    AddMine({5, 1, 0});
    AddMine({-5, 1, 0});
    auto players = std::make_shared<core::participants::PlayersModel>();
    auto a = std::make_shared<FakeParticipant>();
    auto b = std::make_shared<FakeParticipant>();
    players->AddPlayers({a, b});
    // Built after both mines exist, as it collects them from the arena. The increments add up: two
    // deaths give the base speed plus twice the increment, not a compounded factor.
    ArenaMinesController mines(*arena, std::make_shared<const MineArenaGameModeConfig>(config), nullptr, players, random);
    ASSERT_EQ(mines.Mines().size(), 2u);
    a->Die();
    for (const auto& mine : mines.Mines()) EXPECT_FLOAT_EQ(mine->Speed(), config.BaseMineSpeed + config.MineSpeedIncrement);
    b->Die();
    for (const auto& mine : mines.Mines()) EXPECT_FLOAT_EQ(mine->Speed(), config.BaseMineSpeed + 2 * config.MineSpeedIncrement);
}

// The mine's own trigger: one enter per object, however many steps it overlaps.
TEST_F(MineArenaTest, TheMinesTriggerReportsEachObjectOnceWhileItOverlaps) {
    auto& view = AddMine({0, 0.5f, 0});
    // The box spans 0.3 to 1.3 on x and so reaches into the mine's sphere. Neither object moves,
    // so a trigger reporting on every step would count far more than one enter over 20 frames.
    StaticBox("Box", {0.8f, 0.5f, 0}, {1, 1, 1});
    int enters = 0;
    engine::Connection c = view.TriggerEnter.Connect([&](engine::scene::GameObject&) { ++enters; });
    Frames(20);
    EXPECT_EQ(enters, 1);
}

// Steering that produces no driving output. Its target changes only when the brain or the test
// sets it, and Arrive raises the base class's completion signal on demand.
class HandSteering final : public gameplay::bots::BotSteering {
public:
    using BotSteering::BotSteering;
    gameplay::bots::BotSteeringOutput Tick(const gameplay::bots::BotCarState&, float) override { return {}; }
    void Arrive() { PathCompleted(); }
};

class MineArenaBotTest : public ::testing::Test {
protected:
    MineArenaBotTest() {
        // With a period of one, each step of a living bot looks at the mines, so tests need not
        // wait for the right frame.
        config.PathUpdateFrames = 1;
        config.MineCloseRange = 5.0f;
    }
    std::unique_ptr<MineArenaBotBrain> Brain() {
        // Both callbacks read the fixture's fields when called, so moving the car or a mine after
        // the brain is built takes effect at its next look.
        return std::make_unique<MineArenaBotBrain>(steering, config, random, [this] { return car; },
                                                   [this](std::vector<Vec3>& out) {
                                                       out = mines;
                                                       return mines.size();
                                                   });
    }
    MineArenaGameModeConfig config;
    core::utilities::RandomSource random{8};
    gameplay::bots::BotLogicConfig logic;
    // Built from logic and random, which must stay declared above it because members are
    // initialised in declaration order.
    HandSteering steering{logic, random};
    Vec3 car{0, 0, 0};
    std::vector<Vec3> mines{{30, 0, 30}};
};

TEST_F(MineArenaBotTest, OnlyANewlyNearMineMakesTheBotChooseAgain) {
    auto brain = Brain();
    brain->Initialize();
    EXPECT_LE(steering.TargetPosition().Length(), config.MaxPointRadius);
    // Replaces the brain's own choice with a known point, so a new choice shows up as a changed
    // target.
    steering.SetTargetPosition({20, 0, 0});
    brain->Step(true);
    EXPECT_EQ(steering.TargetPosition(), (Vec3{20, 0, 0}));
    mines[0] = {1, 0, 0};  // near the car
    brain->Step(true);
    EXPECT_TRUE(brain->IsNear(0));
    const Vec3 fresh = steering.TargetPosition();
    EXPECT_NE(fresh, (Vec3{20, 0, 0}));
    // The trigger is the crossing into range, not being in range. Without the remembered near
    // state, the bot would pick a new destination on each look and never settle on a way out.
    for (int frame = 0; frame < 5; ++frame) brain->Step(true);  // the same mine stays near
    EXPECT_EQ(steering.TargetPosition(), fresh);
    mines[0] = {-30, 0, -30};
    brain->Step(true);
    EXPECT_FALSE(brain->IsNear(0));
    brain->Dispose();
}

// Fleeing a mine that has come near, the bot does not drive through it: over many seeds the
// fresh destination's straight way passes the mine by more than a car's length, and a mine
// seen moving between two looks is not met where it will be.
TEST_F(MineArenaBotTest, AFreshDestinationKeepsClearOfTheMineThatCameNear) {
    // Shortest distance from a point to the straight stretch between two others. The clamp keeps
    // the foot of the perpendicular on the stretch: going from 0 to 10 on x, a point at 3 gives t
    // = 0.3 and distance 0, while one at -3 gives t = 0 and distance 3. The two ends must differ,
    // or the division yields NaN.
    const auto passes = [](const Vec3& from, const Vec3& to, const Vec3& point) {
        const Vec3 way = to - from;
        const float t = std::clamp(engine::Dot(point - from, way) / way.SqrLength(), 0.0f, 1.0f);
        return (point - (from + way * t)).Length();
    };
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        random = core::utilities::RandomSource{seed};
        mines = {{3, 0, 0}};  // near, resting
        auto brain = Brain();
        // This brain looks only once, so it has no earlier position to work out a mine speed from.
        brain->Step(true, 0.1f);
        EXPECT_GT(passes(car, steering.TargetPosition(), mines[0]), 2.0f) << "seed " << seed;
        brain->Dispose();

        // Starts 9.2 away, outside the close range of 5, and is 4.5 away at the second look. The 5
        // units covered in 0.5 s give the speed of 10.
        mines = {{-2, 0, -9}};
        auto chased = Brain();
        chased->Step(true, 0.1f);
        mines[0] = {-2, 0, -4};  // near, coming up the z axis at 10 m/s
        chased->Step(true, 0.5f);
        const Vec3 target = steering.TargetPosition();
        // A target on the car itself has no direction, so the bot is then taken to stand still.
        const Vec3 way = target.Length() > 0.0f ? target * (1.0f / target.Length()) : Vec3{};
        // Follows both for one second, with the bot at 8 units a second until it reaches its
        // target. Steps of 0.125 are exact in binary, so t = 1 is included. The mine passes the
        // origin at a distance of 2, so even staying put would clear the limit of 1.5, but driving
        // into its path would not.
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            const Vec3 botAt = way * std::min(t * 8.0f, target.Length());
            EXPECT_GT((mines[0] + Vec3{0, 0, 10} * t - botAt).Length(), 1.5f) << "seed " << seed << " at " << t << " s";
        }
        chased->Dispose();
    }
}

TEST_F(MineArenaBotTest, ADeadBotNeverLooksAtTheMines) {
    auto brain = Brain();
    steering.SetTargetPosition({20, 0, 0});
    mines[0] = {1, 0, 0};
    // The mine is well within range, so a single living step would change the target. The counter
    // stands still too: a dead bot skips the whole step, not just the choice.
    const int counter = brain->FrameCounter();
    for (int frame = 0; frame < 5; ++frame) brain->Step(false);
    EXPECT_EQ(brain->FrameCounter(), counter);
    EXPECT_EQ(steering.TargetPosition(), (Vec3{20, 0, 0}));
    brain->Dispose();
}

TEST_F(MineArenaBotTest, BotsLookOnDifferentFramesAndWanderStepsStayInTheArena) {
    config.PathUpdateFrames = 5;
    std::set<int> phases;
    // Each new brain draws its starting count at random, which spreads the bots' looks over the
    // period. Forty draws reach all five values, and comparing whole sets also rules out a count
    // outside 0 to 4.
    for (int i = 0; i < 40; ++i) phases.insert(Brain()->FrameCounter());
    EXPECT_EQ(phases, (std::set<int>{0, 1, 2, 3, 4}));
    auto brain = Brain();
    // From the rim, many wander steps would lead outside, so this is where the limit on the radius
    // has to act.
    car = {config.MaxPointRadius, 0, 0};
    for (int i = 0; i < 50; ++i) {
        steering.Arrive();
        EXPECT_LE(steering.TargetPosition().Length(), config.MaxPointRadius + 1e-3f);
    }
    brain->Dispose();
}

TEST(MineArenaConfig, APathUpdateFramesBelowOneIsRefusedByName) {
    std::vector<std::string> problems;
    MineArenaGameModeConfig::FromJson(nlohmann::json::parse(R"({"PathUpdateFrames": 0})"), problems);
    // Must be an ASSERT: the next line reads the first entry, which does not exist if nothing was
    // reported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PathUpdateFrames"), std::string::npos);
    problems.clear();
    MineArenaGameModeConfig::FromJson(nlohmann::json::parse(R"({"MineDamage": -1})"), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("MineDamage"), std::string::npos);
}

}  // namespace
}  // namespace modes::minearena::testing
