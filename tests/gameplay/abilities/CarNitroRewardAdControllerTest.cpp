/*
 * Checks the flow from the nitro ad input to a refilled tank. The input makes the controller show
 * an ad and start a short timer that pauses the match; closing the ad resumes the match or cancels
 * the pending pause, and the reward fills the player's tank. The ad is scripted, so each test
 * picks when its callbacks run, and time moves only when the timers are ticked by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/timers/TimerController.h"
#include "gameplay/abilities/CarNitroController.h"
#include "gameplay/abilities/CarNitroRewardAdController.h"
#include "gameplay/abilities/ICar.h"

namespace gameplay::abilities {
namespace {

// A scripted ad: ready or not, and the show's callbacks kept for the test to run.
struct ScriptedAds final : IRewardedAds {
    bool IsReady() const override { return ready; }
    void Show(const std::string& placement, std::function<void()> rewardCallback,
              std::function<void()> closeCallback) override {
        ++shows;
        lastPlacement = placement;
        // The callbacks are kept after the show, so a test can run them late, even once the
        // controller that made them is gone.
        reward = std::move(rewardCallback);
        close = std::move(closeCallback);
        // Closing here runs the callback before Show has returned to the controller, the earliest
        // moment an ad can end.
        if (closeAtOnce) close();
    }
    bool ready = true;
    bool closeAtOnce = false;
    int shows = 0;
    std::string lastPlacement;
    std::function<void()> reward;
    std::function<void()> close;
};

// The player's car as the refill sees it: a participant with (or without) a nitro tank.
struct PlayerCar final : core::participants::IGameParticipant, ICar {
    explicit PlayerCar(bool withNitro) {
        NitroConfig config;
        config.EnableEmptyLock = true;
        // The tank gets no car, input or gauge and is not ticked, so its amount changes only
        // through the reward.
        if (withNitro) tank = std::make_unique<CarNitroController>(config, nullptr, nullptr, nullptr);
    }
    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override {
        return death;
    }
    bool IsAlive() const override { return true; }
    const std::string& VehicleConfig() const override { return id; }
    engine::scene::ObjectHandle EntityView() const override { return {}; }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }
    // Returns null when the car was built without a tank, which is the case the reward has to cope
    // with.
    ICarNitro* Nitro() override { return tank.get(); }

    std::unique_ptr<CarNitroController> tank;
    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death;
    std::string id = "vehicle_starter";
};

class NitroRefillForAd : public ::testing::Test {
protected:
    void SetUp() override { Build(true); }
    // Dropping the old controller first keeps two from listening to the same input, as assigning
    // over it would build the new one while the old still lived. The player is set before the new
    // controller is made.
    void Build(bool withNitro) {
        controller.reset();
        car = std::make_shared<PlayerCar>(withNitro);
        players->SetPlayer(car);
        controller = std::make_unique<CarNitroRewardAdController>(input, pause, players, ads, factory);
    }
    // Ten default frames make 0.05 seconds, well past the pause delay; three make 0.015, which is
    // just enough.
    void Frames(int count, float seconds = 0.005f) {
        for (int i = 0; i < count; ++i) timers.Tick(core::timers::FrameTime{seconds, seconds});
    }

    // The timer factory and the timer controller share one timer model, so ticking the controller
    // runs the timers the factory starts. The ad controller is declared last and so is destroyed
    // before everything it uses.
    std::shared_ptr<input::InputProviderModel> input = std::make_shared<input::InputProviderModel>();
    std::shared_ptr<core::gametime::PauseModel> pause = std::make_shared<core::gametime::PauseModel>();
    std::shared_ptr<core::participants::PlayerModel> players = std::make_shared<core::participants::PlayerModel>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<core::timers::TimerModel> timerModel = std::make_shared<core::timers::TimerModel>();
    std::shared_ptr<core::timers::TimerFactory> factory = std::make_shared<core::timers::TimerFactory>(timerModel);
    core::timers::TimerController timers{timerModel, nullptr};
    std::shared_ptr<PlayerCar> car;
    std::unique_ptr<CarNitroRewardAdController> controller;
};

TEST_F(NitroRefillForAd, TheMatchPausesAfterTheDelayTheRewardFillsTheTankAndTheCloseResumes) {
    input->TriggerNitroAdInput();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(ads->lastPlacement, "game_nitro_unlock");
    EXPECT_FALSE(pause->Paused());
    Frames(1);
    EXPECT_FALSE(pause->Paused()) << "0.005 s: still inside the delay";
    // The total is now 0.015 seconds, so the delay lies above 0.005 and no higher than 0.015.
    Frames(2);
    EXPECT_TRUE(pause->Paused());
    ads->close();
    EXPECT_FALSE(pause->Paused());
    // The reward arrives after the close here and must still fill the tank, so closing may not
    // discard it.
    ads->reward();
    EXPECT_FLOAT_EQ(car->tank->Nitro(), 100.0f);
}

TEST_F(NitroRefillForAd, AnAdClosedBeforeTheDelayLeavesTheMatchRunning) {
    input->TriggerNitroAdInput();
    ads->close();
    // Waiting past the delay is the point: a pause timer left running by the close would stop the
    // match with no ad left to resume it.
    Frames(10);
    EXPECT_FALSE(pause->Paused());
}

TEST_F(NitroRefillForAd, AnAdClosedWithinTheShowCallLeavesTheMatchRunning) {
    ads->closeAtOnce = true;
    // The close callback has already run when Show returns, so the controller must not leave a
    // pause pending after that.
    input->TriggerNitroAdInput();
    Frames(10);
    EXPECT_FALSE(pause->Paused());
}

TEST_F(NitroRefillForAd, NothingHappensWhileNoAdIsReady) {
    ads->ready = false;
    input->TriggerNitroAdInput();
    Frames(10);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_FALSE(pause->Paused());
}

TEST_F(NitroRefillForAd, ARewardForACarWithoutNitroChangesNothing) {
    // Replaces the car and controller from SetUp with a pair that has no tank.
    Build(false);
    input->TriggerNitroAdInput();
    Frames(3);
    ads->close();
    ads->reward();
    EXPECT_FALSE(pause->Paused());
}

// The stored callbacks outlive the controller, so they must not reach into it. The pause timer was
// pending when the controller went, so the later frames also prove that it no longer fires, and
// the second input proves that the controller stopped listening.
TEST_F(NitroRefillForAd, AShowThatOutlivesTheControllerCallsNothing) {
    input->TriggerNitroAdInput();
    controller.reset();
    ads->close();
    ads->reward();
    Frames(10);
    EXPECT_FALSE(pause->Paused());
    EXPECT_LT(car->tank->Nitro(), 100.0f);
    input->TriggerNitroAdInput();
    EXPECT_EQ(ads->shows, 1);
}

}  // namespace
}  // namespace gameplay::abilities
