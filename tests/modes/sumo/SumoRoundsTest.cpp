/*
 * Plays Sumo matches against real physics, timers and controllers, with only the HUD and the
 * participants replaced. Build wires one arena, Car adds vehicles with a body and health, and Run
 * steps timers, world and safe zone together at 60 frames a second. Build has to come before Run,
 * which ticks the safe zone controller. With a 2 s pause and 4 s rounds, a test's position in the
 * match follows from the sum of its Run calls.
 */
#include <gtest/gtest.h>

#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "core/utilities/RandomSource.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/CylinderCollider.h"
#include "engine/world/Rigidbody.h"
#include "gameplay/car/DamageTakerView.h"
#include "gameplay/car/HealthModel.h"
#include "gameplay/markers/OffScreenMarkersModel.h"
#include "modes/sumo/SumoGameModeController.h"
#include "modes/sumo/SumoHudController.h"
#include "modes/sumo/SumoResurrectionController.h"
#include "modes/sumo/SumoSafeZoneController.h"
#include "tests/modes/sumo/SumoFixture.h"

namespace modes::sumo::testing {
namespace {

using engine::Vec3;

// A car whose life is its health model, as the match's cars are.
class HealthParticipant : public core::participants::IGameParticipant {
public:
    HealthParticipant(engine::scene::ObjectHandle view, std::shared_ptr<gameplay::car::HealthModel> health)
        : view_(std::move(view)), health_(std::move(health)) {
        // Passes the health model's death on as the participant's own, keeping the damage source.
        // The handler holds this, so the object must not be copied or moved; the tests keep it
        // behind a shared pointer.
        died_ = health_->Death.Connect([this](gameplay::car::HealthModel::SourcePtr source) { death_(*this, source); });
    }
    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override { return death_; }
    bool IsAlive() const override { return health_->IsAlive(); }
    const std::string& VehicleConfig() const override { return vehicle_; }
    engine::scene::ObjectHandle EntityView() const override { return view_; }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }

private:
    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    engine::scene::ObjectHandle view_;
    std::shared_ptr<gameplay::car::HealthModel> health_;
    engine::Connection died_;
    std::string vehicle_ = "vehicle_starter";
};

// Keeps the last value the controller sent for each element. Progress starts at -1, outside the
// bar's 0 to 1, so an untouched bar can be told from an empty one.
class FakeHud final : public ISumoHudView {
public:
    void SetTextsActive(bool active) override { textsActive = active; }
    void ShowPrompt(bool goToSafeZone) override { goPrompt = goToSafeZone; }
    void SetProgressBarActive(bool active) override { barActive = active; }
    void SetProgress(float normalized) override { progress = normalized; }

    bool textsActive = false;
    bool goPrompt = false;
    bool barActive = false;
    float progress = -1.0f;
};

// Rounds of 4 s after pauses of 2 s, a zone of scale 4 (radius 4) on the level's points, a
// 4 s final shrink; cars are boxes riding 0.4 above the ground like a car's body does.
class SumoRoundsTest : public SumoFixture {
protected:
    void Build(int rounds) {
        StaticBox("Ground", {0, -0.1f, 0}, {60, 1, 60});
        engine::scene::GameObject& zoneObject = zone->GetGameObject();
        auto& trigger = zoneObject.AddComponent<engine::world::CylinderCollider>(services);
        // The unscaled radius is 1, so the zone's scale is also its radius in metres: scale 4
        // reaches 4 m from the centre.
        trigger.SetSize(1.0f, 8.0f);
        trigger.SetIsTrigger(true);
        // The base fixture marks point 0 as a first-round exception, and point 0 is the only point
        // left here.
        level->FirstRoundExceptions.clear();
        level->SafeZonePoints = {{{0, 0, 0}, {}}};  // one point: every round reuses it
        auto config = std::make_shared<SumoGameModeConfig>();
        // The two values are the zone's size and the round's duration. Each range has a single
        // value, so the random source cannot change the timing.
        config->RoundConfigs.assign(static_cast<std::size_t>(rounds),
                                    SumoRoundConfig{core::utilities::MinMaxFloat(4.0f), core::utilities::MinMaxFloat(4.0f)});
        config->TimeBetweenRounds = core::utilities::MinMaxFloat(2.0f);
        config->InstantDeathRoundDuration = 4.0f;
        config->TextsDuration = 1.0f;
        this->config = config;
        // The fixture already owns the model and the players list, so these shared pointers get
        // deleters that do nothing; a normal deleter would free them twice.
        sharedModel = std::shared_ptr<SumoModel>(model.get(), [](SumoModel*) {});
        sharedPlayers = std::shared_ptr<core::participants::PlayersModel>(&players, [](auto*) {});
        hud = std::make_shared<FakeHud>();
        rules = std::make_shared<SumoGameModeController>(config, sharedModel, timers, random, hud);
        safeZone = std::make_shared<SumoSafeZoneController>(config, sharedModel, sharedPlayers, clockPtr, markers);
        hudController = std::make_shared<SumoHudController>(hud, sharedModel, timers, config);
        // Connected before Initialize so that no change of state is missed. The pause before the
        // first round is not recorded, which is why the expected lists begin with InProgress.
        stateConnection = model->StateChanged.Connect([this](SumoRoundState s) { states.push_back(s); });
        rules->Initialize();
        safeZone->Initialize();
    }

    std::shared_ptr<HealthParticipant> Car(const std::string& name, const Vec3& position) {
        engine::scene::GameObject& car = scene.CreateObject(name);
        // Half of the box's 0.8 height taken from 0.9 leaves its underside 0.5 above the given
        // position, so the car starts clear and settles.
        car.GetTransform().SetPosition(position + Vec3{0, 0.9f, 0});
        car.AddComponent<engine::world::BoxCollider>(services).SetSize({1.6f, 0.8f, 3.0f});
        car.AddComponent<engine::world::Rigidbody>(services).SetNeverSleep(true);
        auto health = std::make_shared<gameplay::car::HealthModel>(gameplay::car::HealthConfig{});
        // The damage taker and the participant share one health model, so damage dealt through the
        // scene object shows up as the participant's death.
        car.AddComponent<gameplay::car::DamageTakerView>().SetHealth(health);
        auto participant = std::make_shared<HealthParticipant>(car.Handle(), health);
        players.AddPlayer(participant);
        return participant;
    }

    // Game seconds: the timers and the shrink run on the frames' time.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when a product
        // such as 2.1 * 60 lands just below 126.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Queued timer changes are applied before the loop walks the list. The safe zone ticks
            // last, after the physics frame, so it works with that frame's contacts.
            timerModel->ApplyQueues();
            for (const auto& timer : timerModel->Timers()) timer->Tick({1.0f / 60.0f, 1.0f / 60.0f});
            Frames(1);
            safeZone->Tick();
        }
    }

    std::shared_ptr<core::timers::TimerModel> timerModel = std::make_shared<core::timers::TimerModel>();
    // Must stay below timerModel: members are initialised in the order of declaration, and the
    // factory takes the model.
    core::timers::TimerFactory timers{timerModel};
    core::utilities::RandomSource random{3};
    std::shared_ptr<engine::Clock> clockPtr = std::shared_ptr<engine::Clock>(&clock, [](engine::Clock*) {});
    std::shared_ptr<gameplay::markers::OffScreenMarkersModel> markers =
        std::make_shared<gameplay::markers::OffScreenMarkersModel>();
    std::shared_ptr<const SumoGameModeConfig> config;
    std::shared_ptr<SumoModel> sharedModel;
    std::shared_ptr<core::participants::PlayersModel> sharedPlayers;
    std::shared_ptr<FakeHud> hud;
    std::shared_ptr<SumoGameModeController> rules;
    std::shared_ptr<SumoSafeZoneController> safeZone;
    std::shared_ptr<SumoHudController> hudController;
    std::vector<SumoRoundState> states;
    engine::Connection stateConnection;
};

// The runs end at 2.5 s, half a second into the round, and at 6.5 s, half a second into the
// shrink. The outside car stands at x = 12, well beyond the radius of 4. As the only round is also
// the last, BetweenRounds never appears.
TEST_F(SumoRoundsTest, OneRoundGoesStraightToTheShrinkKillingThoseOutside) {
    Build(1);
    auto inside = Car("Inside", {0, 0, 0});
    auto outside = Car("Outside", {12, 0, 0});
    EXPECT_FALSE(zone->GetGameObject().ActiveSelf());  // hidden until the round
    ASSERT_EQ(markers->Targets().size(), 1u);          // the zone is pointed at off screen
    Run(2.5f);
    EXPECT_EQ(model->RoundState(), SumoRoundState::InProgress);
    EXPECT_TRUE(zone->GetGameObject().ActiveSelf());
    EXPECT_TRUE(outside->IsAlive());  // crossing nothing kills before the end
    Run(4.0f);
    EXPECT_EQ(states, (std::vector<SumoRoundState>{SumoRoundState::InProgress, SumoRoundState::InstantDeath}));
    EXPECT_TRUE(inside->IsAlive());
    EXPECT_FALSE(outside->IsAlive());
}

// The stops fall at 2.5, 6.5, 8.5 and 12.5 s: first round, second pause, second round, final
// shrink. Only the last round leads to the shrink.
TEST_F(SumoRoundsTest, SeveralRoundsPauseBetweenAndHideTheZone) {
    Build(2);
    auto inside = Car("Inside", {0, 0, 0});
    Run(2.5f);
    Run(4.0f);
    EXPECT_EQ(model->RoundState(), SumoRoundState::BetweenRounds);
    EXPECT_FALSE(zone->GetGameObject().ActiveSelf());
    EXPECT_TRUE(inside->IsAlive());
    Run(2.0f);
    Run(4.0f);
    EXPECT_EQ(states, (std::vector<SumoRoundState>{SumoRoundState::InProgress, SumoRoundState::BetweenRounds,
                                                   SumoRoundState::InProgress, SumoRoundState::InstantDeath}));
    // Rounds count from 0, so 1 is the second round.
    EXPECT_EQ(model->CurrentRound(), 1);
    EXPECT_TRUE(inside->IsAlive());  // shown again, it entered again
}

TEST_F(SumoRoundsTest, TheShrinkKillsWhoseEdgePassesAndSparesTheCarAtTheCentre) {
    Build(1);
    auto centre = Car("Centre", {0, 0, 0});
    // The box is 1.6 wide, so at x = 3.2 it spans 2.4 to 4.0. The car dies only when its whole
    // body is out, once the radius falls below 2.4.
    auto edge = Car("Edge", {3.2f, 0, 0});
    // This ends half a second into the shrink, so the later checks come about 1.5, 3.5 and 5.5 s
    // into it. Losing roughly 0.94 a second, the radius is near 2.6 at the first and 0.7 at the
    // second.
    Run(6.5f);  // pause and round: both inside
    ASSERT_EQ(model->RoundState(), SumoRoundState::InstantDeath);
    ASSERT_TRUE(edge->IsAlive());
    Run(1.0f);  // scale 4 -> 3.06: the edge car's body is past the edge only later
    EXPECT_TRUE(edge->IsAlive());
    Run(2.0f);
    EXPECT_FALSE(edge->IsAlive());
    Run(2.0f);  // down to a quarter and after: the trigger is rebuilt every step
    // The 4 s shrink is over by now, so this also shows that the scale stops at its end value.
    EXPECT_FLOAT_EQ(zone->GetGameObject().GetTransform().LocalScale().x, SumoSafeZoneController::kSafeZoneEndScale);
    EXPECT_TRUE(centre->IsAlive());
}

TEST_F(SumoRoundsTest, BarAndPromptFollowTheRound) {
    Build(1);
    Car("Inside", {0, 0, 0});
    EXPECT_FALSE(hud->barActive);
    EXPECT_FALSE(hud->textsActive);
    Run(2.1f);
    EXPECT_TRUE(hud->barActive);
    EXPECT_TRUE(hud->textsActive);
    EXPECT_TRUE(hud->goPrompt);
    // About 0.1 s of the 4 s round has passed, a fill of 0.025.
    EXPECT_LT(hud->progress, 0.05f);
    Run(1.0f);  // the prompt's second is up
    EXPECT_FALSE(hud->textsActive);
    // About 1.1 s of 4 s gives 0.275; the tolerance leaves room for a few frames.
    EXPECT_NEAR(hud->progress, 0.27f, 0.03f);
    Run(2.9f);
    EXPECT_GT(hud->progress, 0.95f);
    Run(0.2f);  // the final shrink: the bar goes, the other prompt shows
    EXPECT_FALSE(hud->barActive);
    EXPECT_TRUE(hud->textsActive);
    EXPECT_FALSE(hud->goPrompt);
}

// Needs no Build, because RevivePose works from a transform alone and writes both results through
// its reference arguments.
TEST_F(SumoRoundsTest, RevivePoseIsAboveTheZoneCentreUprightForEitherWayTheZoneLies) {
    engine::scene::GameObject& flat = scene.CreateObject("Flat");
    flat.GetTransform().SetPosition({3, 0, 4});
    Vec3 position;
    engine::Quat rotation;
    SumoResurrectionController::RevivePose(flat.GetTransform(), position, rotation);
    EXPECT_NEAR(position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(position.x, 3.0f, 1e-5f);
    EXPECT_NEAR((rotation * Vec3::Up()).y, 1.0f, 1e-4f);

    engine::scene::GameObject& forwardUp = scene.CreateObject("ForwardUp");
    // Turning -90 degrees about x points the zone's forward up and lays its own up axis flat. A
    // car that copied this rotation would lie on its end, and an offset along the zone's up would
    // miss the height of 1.5.
    forwardUp.GetTransform().SetPositionAndRotation({0, 1, 0}, engine::Quat::Euler(-90, 0, 0));
    SumoResurrectionController::RevivePose(forwardUp.GetTransform(), position, rotation);
    EXPECT_NEAR(position.y, 1.5f, 1e-4f);
    EXPECT_NEAR((rotation * Vec3::Up()).y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace modes::sumo::testing
