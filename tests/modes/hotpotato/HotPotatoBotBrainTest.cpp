/*
 * Steps a bot's brain by hand and checks where it steers: towards a car while it holds the bomb,
 * otherwise around the map and away from the holder. The brain puts its choice into HandSteering,
 * which drives nothing, so the tests move the cars themselves and read TargetPosition after each
 * Step. TransferHotPotato on the shared players model sets the holder. Start precedes the first
 * Step, and Dispose closes every test.
 */
#include <optional>

#include "modes/hotpotato/HotPotatoBotBrain.h"
#include "tests/modes/hotpotato/HotPotatoFixture.h"

namespace modes::hotpotato::testing {
namespace {

class HandSteering final : public gameplay::bots::BotSteering {
public:
    using BotSteering::BotSteering;
    gameplay::bots::BotSteeringOutput Tick(const gameplay::bots::BotCarState&, float) override { return {}; }
    // Reports the end of a path without any driving, which makes the brain choose its next target.
    void Arrive() { PathCompleted(); }
};

// One bot's brain among the fixture's cars; its navmesh answers when `meshAnswers`.
class HotPotatoBotTest : public HotPotatoFixture {
protected:
    // The brain gets the car as a raw pointer, while the position callback holds a shared one and
    // so keeps the car alive as long as the callback exists.
    std::unique_ptr<HotPotatoBotBrain> Brain(const std::shared_ptr<FakeCar>& self) {
        return std::make_unique<HotPotatoBotBrain>(
            steering, Players(), config, random, self.get(), [self] { return self->EntityView().Get()->GetTransform().Position(); },
            [this](const engine::Vec3& p, float distance) -> std::optional<engine::Vec3> {
                EXPECT_FLOAT_EQ(distance, 150.0f);
                // The mesh hands back the very point it was asked for, so targets aren't shifted
                // by a snap to the mesh.
                return meshAnswers ? std::optional(p) : std::nullopt;
            });
    }
    gameplay::bots::BotLogicConfig logic;
    // Built from logic, which therefore has to be declared above it.
    HandSteering steering{logic, random};
    bool meshAnswers = true;
};

TEST_F(HotPotatoBotTest, AHolderChasingTheHumanKeepsChasingItWhenOthersAreCloser) {
    // A chance of 1 takes the luck out of the choice; the next test uses 0 for the same reason.
    config.PlayerTargetChance = 1.0f;
    auto human = AddCar("Player", {20, 0, 0}, true);
    auto self = AddCar("Self", {0, 0, 0});
    auto near = AddCar("Near", {2, 0, 0});
    auto brain = Brain(self);
    brain->Start();
    Players().TransferHotPotato(self);
    // No Step has run since the transfer, so the brain has to follow the change of holder on its
    // own.
    ASSERT_TRUE(brain->IsHolder());
    ASSERT_TRUE(brain->IsTargetingHuman());
    for (int frame = 0; frame < 3; ++frame) {
        human->MoveTo({20.0f + static_cast<float>(frame), 0, 0});
        brain->Step(true);
        // The human moves from 20 to 22 in steps of 1, and the target has to follow each one
        // although another car stands only 2 away.
        EXPECT_EQ(steering.TargetPosition(), (engine::Vec3{20.0f + static_cast<float>(frame), 0, 0}));
    }
    brain->Dispose();
}

TEST_F(HotPotatoBotTest, AHolderNotChasingTheHumanGoesForTheNearestOtherCar) {
    config.PlayerTargetChance = 0.0f;
    AddCar("Player", {20, 0, 0}, true);
    auto self = AddCar("Self", {0, 0, 0});
    AddCar("Near", {-3, 0, 1});
    auto brain = Brain(self);
    brain->Start();
    Players().TransferHotPotato(self);
    brain->Step(true);
    // The other bot is 10 away in squared distance and the human 400. The holder itself, at
    // distance 0, must not be picked.
    EXPECT_EQ(steering.TargetPosition(), (engine::Vec3{-3, 0, 1}));
    brain->Dispose();
}

// The bot re-plans once when the holder comes near, not every frame it stays near.
TEST_F(HotPotatoBotTest, ARoamerFleesOnceEachTimeTheHolderComesNear) {
    auto holder = AddCar("Holder", {30, 0, 0});
    auto self = AddCar("Self", {-15, 0, 0});
    auto brain = Brain(self);
    Players().TransferHotPotato(holder);
    brain->Start();
    // A known target, so that a new plan shows as a change.
    steering.SetTargetPosition({-15, 0, -15});
    brain->Step(true);
    EXPECT_FALSE(brain->IsNearTheBomb());
    // Brings the holder from 45 away to 3 away.
    holder->MoveTo({-12, 0, 0});
    brain->Step(true);
    EXPECT_TRUE(brain->IsNearTheBomb());
    const engine::Vec3 fled = steering.TargetPosition();
    EXPECT_NE(fled, (engine::Vec3{-15, 0, -15}));
    brain->Step(true);
    // The holder is still 3 away, so an unchanged target shows that no second flight was planned.
    EXPECT_EQ(steering.TargetPosition(), fled);
    holder->MoveTo({30, 0, 30});
    self->MoveTo({-15, 0, -15});
    steering.SetTargetPosition({-15, 0, -16});
    brain->Step(true);
    // With the two cars more than 60 apart the flag clears again, which lets a later approach set
    // off a new flight.
    EXPECT_FALSE(brain->IsNearTheBomb());
    brain->Dispose();
}

// A candidate next to the holder goes to the far side of it, inside the map; still too
// close, it is mirrored through the origin. Without a holder nothing is pushed.
TEST_F(HotPotatoBotTest, RoamingCandidatesKeepAwayFromTheHolderInsideTheMap) {
    auto self = AddCar("Self", {0, 0, 0});
    auto brain = Brain(self);
    config.FearDistance = 10.0f;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        random.Seed(seed);
        // Close to a corner of a map that reaches from -20 to 20, where a push away from the
        // holder can easily leave the map.
        const engine::Vec3 holder{18.0f, 0.0f, 18.0f};
        const engine::Vec3 c = brain->RoamingCandidate(holder);
        EXPECT_LE(std::abs(c.x), 20.0f);
        EXPECT_LE(std::abs(c.z), 20.0f);
        const float d2 = (c - holder).SqrLength();
        if (d2 <= 100.0f) {
            // Only a mirrored point may stay close, and only when its mirror was too.
            const engine::Vec3 mirrored{-c.x, c.y, -c.z};
            // Mirroring {15, 0, 15} gives {-15, 0, -15}, 2178 from the holder in squared distance.
            // With the holder this far from the origin a point and its mirror can't both be within
            // 10, so any close candidate fails here.
            EXPECT_LE((mirrored - holder).SqrLength(), 100.0f) << seed;
        }
    }
    random.Seed(3);
    const engine::Vec3 free = brain->RoamingCandidate(std::nullopt);
    EXPECT_LE(std::abs(free.x), 20.0f);
    brain->Dispose();
}

TEST_F(HotPotatoBotTest, WithNoNavMeshPointNearTheBotKeepsItsTarget) {
    auto self = AddCar("Self", {0, 0, 0});
    auto brain = Brain(self);
    brain->Start();
    steering.SetTargetPosition({1, 2, 3});
    meshAnswers = false;
    steering.Arrive();
    EXPECT_EQ(steering.TargetPosition(), (engine::Vec3{1, 2, 3}));
    // The failed search must not leave the bot stuck: the next arrival finds a new target.
    meshAnswers = true;
    steering.Arrive();
    EXPECT_NE(steering.TargetPosition(), (engine::Vec3{1, 2, 3}));
    brain->Dispose();
}

// No holder (none could be drawn): the bots roam without fleeing.
TEST_F(HotPotatoBotTest, WithoutAHolderBotsRoamWithoutFleeing) {
    auto self = AddCar("Self", {0, 0, 0});
    auto brain = Brain(self);
    brain->Start();
    const engine::Vec3 target = steering.TargetPosition();
    // No path is completed in these frames and there is nobody to flee from, so the target from
    // Start has to stay.
    for (int frame = 0; frame < 5; ++frame) brain->Step(true);
    EXPECT_EQ(steering.TargetPosition(), target);
    EXPECT_FALSE(brain->IsNearTheBomb());
    brain->Dispose();
}

}  // namespace
}  // namespace modes::hotpotato::testing
