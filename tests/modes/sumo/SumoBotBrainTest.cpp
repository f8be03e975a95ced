/*
 * Walks the sumo bot through its states: idling, driving to the zone, pushing a car, and heading
 * for the zone's centre. Tests set the round state and zone diameter in the model, report zone
 * entry, zone exit and arrival by hand, then call Step, which makes the state change. State,
 * target and driving limits are read back afterwards. The brains in a test share one steering,
 * model and random source, so what steering shows belongs to the brain that acted last.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "modes/sumo/SumoBotBrain.h"
#include "tests/modes/sumo/SumoFixture.h"

namespace modes::sumo::testing {
namespace {

using engine::Vec3;

class SumoBotBrainTest : public SumoFixture {
protected:
    SumoBotBrainTest() {
        self = AddCar("Bot", {0, 0, 20});
        other = AddCar("Player", {5, 0, -20});
        // Keeps the zone off the origin, so a target worked out from the world's centre instead of
        // the zone's would be noticed.
        zone->GetGameObject().GetTransform().SetPosition({8, 0, 0});
    }

    // A brain of its own seed, started (it has made its first idle choice).
    std::unique_ptr<SumoBotBrain> Brain(std::uint32_t seed = 1) {
        // Seeding comes before Start, because Start already draws the first idle choice.
        random.Seed(seed);
        auto brain = std::make_unique<SumoBotBrain>(steering, players, *model, config, random, self.get());
        brain->Start();
        return brain;
    }
    std::unique_ptr<SumoBotBrain> WanderingBrain() {
        // Tries seeds until the first idle choice is not a chase. There is no upper limit, but
        // only about one seed in four chases, and before the first round seed 1 already wanders.
        for (std::uint32_t seed = 1;; ++seed) {
            auto brain = Brain(seed);
            if (!brain->IdlePush()) return brain;
        }
    }
    void StartRound(float diameter) {
        // The diameter is set first, so that it is valid by the time the round counts as running.
        model->SetSafeZoneDiameter(diameter);
        model->SetRoundState(SumoRoundState::InProgress);
    }
    Vec3 CarPosition(const FakeParticipant& car) { return car.EntityView().Get()->GetTransform().Position(); }

    gameplay::bots::BotLogicConfig logic;
    core::utilities::RandomSource random;
    ScriptedSteering steering{logic, random};
    SumoGameModeConfig config;
    std::shared_ptr<FakeParticipant> self;
    std::shared_ptr<FakeParticipant> other;
};

TEST_F(SumoBotBrainTest, BeforeTheFirstRoundAWanderingBotDrivesOntoAZonePoint) {
    auto brain = WanderingBrain();
    EXPECT_EQ(brain->State(), SumoBotBrain::kIdle);
    bool onAPoint = false;
    for (const SafeZonePoint& point : level->SafeZonePoints) onAPoint |= Distance(point.Position, steering.TargetPosition()) < 1e-5f;
    EXPECT_TRUE(onAPoint);  // the zone's diameter is 0 before the first round
    EXPECT_EQ(steering.StopDuration(), config.NormalStopDuration);
    EXPECT_EQ(steering.Limits().MaxGas, config.NormalMaxAcceleration);
    EXPECT_FALSE(steering.WaitingForTarget());
}

TEST_F(SumoBotBrainTest, BeforeTheFirstRoundNobodyIsChased) {
    // At the usual chance of one in four, 100 seeds without a chase would be practically
    // impossible, so this shows a rule and not luck.
    for (std::uint32_t seed = 1; seed <= 100; ++seed) EXPECT_FALSE(Brain(seed)->IdlePush()) << seed;
}

TEST_F(SumoBotBrainTest, RoughlyOneIdlePhaseInFourChasesAnotherCar) {
    model->SetCurrentRound(0);  // a pause after a round
    int pushing = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        auto brain = Brain(seed);
        if (!brain->IdlePush()) continue;
        ++pushing;
        EXPECT_EQ(brain->TargetPlayer(), other.get());
        EXPECT_EQ(steering.StopDuration(), config.PushStopDuration);
    }
    // About 100 of 400 are expected, with a standard deviation near 8.7, so the bounds allow
    // roughly 3.5 deviations either way. The seeds are fixed, so the count does not vary between
    // runs.
    EXPECT_GT(pushing, 70);
    EXPECT_LT(pushing, 130);
}

TEST_F(SumoBotBrainTest, ARoundSendsTheBotToASpotInTheZoneThenArrivalStartsThePush) {
    auto brain = WanderingBrain();
    StartRound(3.0f);
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kGoToSafeZone);
    EXPECT_LE(Distance(steering.TargetPosition(), model->SafeZoneCenter()), 3.0f * 1.6f + 1e-4f);
    EXPECT_EQ(steering.TargetPosition().y, 0.0f);
    // Being inside and having arrived are separate signals. Arrival starts the push, and being
    // inside is what lets the bot stay in it.
    brain->ReachedSafeZone();
    steering.Arrive();
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kPushTarget);
    EXPECT_EQ(brain->TargetPlayer(), other.get());
    EXPECT_EQ(steering.TargetPosition(), CarPosition(*other));
    EXPECT_EQ(steering.Limits().MaxGas, config.PushMaxAcceleration);
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kPushTarget);  // the arrival of the last frame is forgotten
}

TEST_F(SumoBotBrainTest, ATravelSpotOutsideTheZoneLeadsToPushingThenBackToANewSpot) {
    auto brain = WanderingBrain();
    StartRound(3.0f);
    brain->Step();
    steering.Arrive();  // arrived, but not inside the zone's trigger
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kPushTarget);
    const Vec3 pushTarget = steering.TargetPosition();
    // The push lasts a single step here: the bot is not marked as inside, so it turns back to the
    // zone and picks another spot.
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kGoToSafeZone);
    EXPECT_NE(steering.TargetPosition(), pushTarget);
}

TEST_F(SumoBotBrainTest, TheFinalShrinkWinsOverEveryOtherRuleAndHolds) {
    auto brain = WanderingBrain();
    StartRound(3.0f);
    brain->Step();
    model->SetRoundState(SumoRoundState::InstantDeath);
    steering.Arrive();  // rule 4 would hold too, and so would rule 2
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kGoToSafeZoneCenter);
    EXPECT_EQ(steering.TargetPosition(), model->SafeZoneCenter());
    // Neither entering, leaving nor arriving leads out of this state while the final shrink lasts.
    for (bool inside : {true, false, true}) {
        inside ? brain->ReachedSafeZone() : brain->QuitSafeZone();
        steering.Arrive();
        brain->Step();
        EXPECT_EQ(brain->State(), SumoBotBrain::kGoToSafeZoneCenter);
    }
}

TEST_F(SumoBotBrainTest, OnlyLeavingTheZoneMovesAnIdleBotWhoseFlagIsSetIntoTheRound) {
    auto brain = WanderingBrain();
    // With the flag already set, the start of a round does not send the idle bot anywhere. It sets
    // off only after QuitSafeZone clears the flag.
    brain->ReachedSafeZone();
    StartRound(3.0f);
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kIdle);
    brain->QuitSafeZone();
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kGoToSafeZone);
    // The end of the round sends it back to idling and clears the zone flag.
    brain->ReachedSafeZone();
    model->SetRoundState(SumoRoundState::BetweenRounds);
    // Checked before Step on purpose: the change of round state clears the flag itself, without
    // waiting for the next step.
    EXPECT_FALSE(brain->IsInSafeZone());
    brain->Step();
    EXPECT_EQ(brain->State(), SumoBotBrain::kIdle);
}

TEST_F(SumoBotBrainTest, ThePushTargetIsReaimedAtMostOnceEveryFiveFrames) {
    auto brain = WanderingBrain();
    StartRound(3.0f);
    brain->Step();
    brain->ReachedSafeZone();
    steering.Arrive();
    brain->Step();
    ASSERT_EQ(brain->State(), SumoBotBrain::kPushTarget);
    engine::scene::GameObject& car = *other->EntityView().Get();
    int reaims = 0;
    for (int frame = 0; frame < 20; ++frame) {
        // The car's x equals the frame number, so the target matches it only if it was aimed anew
        // in this very frame. Twenty frames at one aim in five give 4.
        car.GetTransform().SetPosition({static_cast<float>(frame), 0, -20});
        brain->Step();
        reaims += steering.TargetPosition().x == static_cast<float>(frame) ? 1 : 0;
    }
    EXPECT_EQ(reaims, 4);
}

TEST_F(SumoBotBrainTest, ReachingTheVictimPicksANewOneAtOnceAloneItTargetsItselfNobodyKeepsTheLast) {
    auto brain = WanderingBrain();
    StartRound(3.0f);
    brain->Step();
    brain->ReachedSafeZone();
    steering.Arrive();
    brain->Step();
    ASSERT_EQ(brain->State(), SumoBotBrain::kPushTarget);
    other->Die();
    // Arrival during a push picks the next victim immediately, without a Step. The bot chooses
    // itself when nobody else lives, so the target is not left on a dead car.
    steering.Arrive();  // the victim is reached: a new one among the living, this bot alone
    EXPECT_EQ(brain->TargetPlayer(), self.get());
    self->Die();
    // With no one left to choose from, the old target is kept and not cleared to null.
    steering.Arrive();
    EXPECT_EQ(brain->TargetPlayer(), self.get());  // nobody alive: unchanged
}

}  // namespace
}  // namespace modes::sumo::testing
