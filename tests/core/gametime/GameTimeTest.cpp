/*
 * Checks how match state, pausing, offer popups and scene switches together decide the time scale,
 * the game clock, the cursor and the sound. The fixture joins the real controllers to shared
 * models and a clock that moves only when a test steps it. Controllers react as soon as a model
 * changes, so most effects are asserted straight after the call; easing, timers and elapsed time
 * need Frame().
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/gametime/CursorController.h"
#include "core/gametime/GameTimeController.h"
#include "core/gametime/PauseController.h"
#include "core/gametime/SDKGameStateController.h"
#include "core/gametime/WebAudio.h"
#include "core/timers/TimerController.h"

namespace core::gametime {
namespace {

using state::MatchState;

// Exposes the event itself, so a test presses pause by calling input_->pressed().
struct ManualPauseInput : IPauseInput {
    engine::Event<>& PausePressed() override { return pressed; }
    engine::Event<> pressed;
};

std::shared_ptr<menuservices::InterstitialPopupsConfig> OfferConfig() {
    auto config = std::make_shared<menuservices::InterstitialPopupsConfig>();
    config->PopupsDisplayOrder = {menuservices::InterstitialPopupConfig{"offer", false}};
    return config;
}

// One match scene's time-related pieces on a hand-stepped clock.
class MatchSceneFixture : public testing::Test {
protected:
    // Members are initialised in the order they are declared in the class, not in the order of
    // this list. The fields below must therefore keep their order: moving controller_ above the
    // models it takes, for example, would hand it pointers that are not yet constructed.
    MatchSceneFixture()
        : clock_(std::make_shared<engine::Clock>()),
          timerModel_(std::make_shared<timers::TimerModel>()),
          timerFactory_(std::make_shared<timers::TimerFactory>(timerModel_)),
          timers_(timerModel_, clock_),
          matchState_(std::make_shared<state::MatchStateModel>(std::make_shared<state::FixedMatchModeInfo>("sumo", 1.5f, 1.5f),
                                                               std::make_shared<stats::GameStatsModel>(), timerFactory_,
                                                               std::make_shared<state::NullMatchStartReporter>())),
          quests_(std::make_shared<gameplayevents::QuestEventBus>()),
          pause_(std::make_shared<PauseModel>()),
          popups_(std::make_shared<menuservices::InterstitialPopupModel>(
              timerFactory_, OfferConfig())),
          audio_(std::make_shared<sdk::Audio>()),
          mixer_(std::make_shared<engine::audio::AudioMixer>()),
          webAudio_(std::make_shared<WebAudio>(audio_, mixer_)),
          sceneSwitch_(std::make_shared<sceneswitch::SceneSwitchModel>(
              config::ScenesConfig{}, nullptr, audio_,
              [] { return std::string("mode_sumo"); })),
          model_(std::make_shared<GameTimeModel>(clock_)),
          controller_(model_, matchState_, quests_, pause_, popups_, sceneSwitch_, clock_),
          input_(std::make_shared<ManualPauseInput>()),
          pauseController_(input_, matchState_, pause_, sceneSwitch_, webAudio_),
          mouse_(std::make_shared<engine::input::Mouse>()),
          cursor_(matchState_, pause_, sceneSwitch_, mouse_) {
        controller_.Initialize();
        minutes_ = quests_->QuestValueProgress.Connect([this](gameplayevents::QuestKind kind, const gameplayevents::QuestInfo& info) {
            // Game time is reported under several quest kinds at once, so only one is summed;
            // adding them all would count each frame more than once.
            if (kind == gameplayevents::QuestKind::GameModePlayMinutes) reportedMinutes_ += gameplayevents::ProgressIncrementOf(info);
        });
    }

    // One frame of `realSeconds`, at the time scale set so far.
    void Frame(float realSeconds) {
        // The clock goes first so that both ticks see this frame's delta. Timers run before the
        // controller, so a state change they trigger is already in place when the controller
        // ticks.
        clock_->BeginFrame(realSeconds);
        timers_.Tick();
        controller_.Tick();
    }

    std::shared_ptr<engine::Clock> clock_;
    std::shared_ptr<timers::TimerModel> timerModel_;
    std::shared_ptr<timers::TimerFactory> timerFactory_;
    timers::TimerController timers_;
    std::shared_ptr<state::MatchStateModel> matchState_;
    std::shared_ptr<gameplayevents::QuestEventBus> quests_;
    std::shared_ptr<PauseModel> pause_;
    std::shared_ptr<menuservices::InterstitialPopupModel> popups_;
    std::shared_ptr<sdk::Audio> audio_;
    std::shared_ptr<engine::audio::AudioMixer> mixer_;
    std::shared_ptr<WebAudio> webAudio_;
    std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::shared_ptr<GameTimeModel> model_;
    GameTimeController controller_;
    std::shared_ptr<ManualPauseInput> input_;
    PauseController pauseController_;
    std::shared_ptr<engine::input::Mouse> mouse_;
    CursorController cursor_;
    engine::Connection minutes_;
    float reportedMinutes_ = 0.0f;
};

TEST(TimeScaleRule, FirstMatchingRowWins) {
    // The third flag or the PreGame state would each give scale 0 without the first flag. Getting
    // 1 shows that the first flag is checked before both.
    EXPECT_FLOAT_EQ(TimeScaleRule::Decide(true, false, true, MatchState::PreGame).scale, 1.0f);
    EXPECT_FALSE(TimeScaleRule::Decide(false, true, false, MatchState::Game).clockRuns);
    EXPECT_FLOAT_EQ(TimeScaleRule::Decide(false, false, true, MatchState::Game).scale, 0.0f);
    // Scale and clock are separate answers: the start zone moves at normal speed while game time
    // stands still.
    EXPECT_FLOAT_EQ(TimeScaleRule::Decide(false, false, false, MatchState::StartZone).scale, 1.0f);
    EXPECT_FALSE(TimeScaleRule::Decide(false, false, false, MatchState::StartZone).clockRuns);
    const TimeScaleRule end = TimeScaleRule::Decide(false, false, false, MatchState::GameOverAnimation);
    EXPECT_TRUE(end.startFromNormal);
    EXPECT_FLOAT_EQ(end.duration, 1.25f);
    EXPECT_FLOAT_EQ(TimeScaleRule::Decide(false, false, false, MatchState::ResurrectionPopup).duration, 1.5f);
    EXPECT_TRUE(TimeScaleRule::Decide(false, false, false, MatchState::Countdown).clockRuns);
}

// Three frames of 0.5 s pass in pre-game, spawn zone and game. The first has scale 0 and the
// second a stopped clock, so only the third adds to game time, while real time collects all 1.5 s.
TEST_F(MatchSceneFixture, GameTimeFollowsTheMatchStateWhileRealTimeAlwaysGrows) {
    matchState_->StartPreGame();
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 0.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(model_->GameTime(), 0.0f);
    matchState_->StartSpawnZone();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(model_->GameTime(), 0.0f);
    matchState_->StartGame();
    Frame(0.5f);
    EXPECT_FLOAT_EQ(model_->GameTime(), 0.5f);
    EXPECT_FLOAT_EQ(model_->RealGameTime(), 1.5f);
    // Quests hear every frame's scaled-twice delta, whether or not the game clock runs: the
    // start zone's 0.5 s at scale 1 counts, the pre-game's at scale 0 does not.
    EXPECT_NEAR(reportedMinutes_, 1.0f / 60.0f, 1e-6f);
}

TEST_F(MatchSceneFixture, VictoryEasesToSlowMotionThenResultsFreezeAtOnce) {
    matchState_->StartGame();
    Frame(0.016f);
    matchState_->StartVictoryAnimation();
    // Changing the state only starts the easing; the scale moves when frames pass.
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 1.0f);
    Frame(0.625f);
    // Halfway through, the scale is only checked to lie between its two ends, which leaves the
    // shape of the curve open. The second 0.625 s has to land exactly on 0.25.
    EXPECT_GT(clock_->TimeScale(), 0.25f);
    EXPECT_LT(clock_->TimeScale(), 1.0f);
    Frame(0.625f);
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 0.25f);
    EXPECT_FALSE(controller_.IsEasing());
    // At 0.25 the game delta is a sixteenth of the real frame.
    Frame(0.1f);
    // The frame's 0.1 s becomes 0.025 after the first scaling and 0.00625 after the second.
    EXPECT_FLOAT_EQ(model_->DeltaTime(), 0.1f * 0.25f * 0.25f);
    Frame(0.3f);
    // The four frames since the victory add up to 1.65 real seconds, past the 1.5 given to
    // FixedMatchModeInfo. In slowed time they would fall short of it, so the switch to results
    // depends on unscaled time.
    EXPECT_EQ(matchState_->State(), MatchState::MatchResults);
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 0.0f);
}

// The press has to be ignored, because a pause would cut into the slowdown already under way. The
// frame of 1.5 s equals the duration the rule gives for ResurrectionPopup, so a single step takes
// the scale to 0.
TEST_F(MatchSceneFixture, PauseIsRefusedDuringTheReviveOfferWhichKeepsEasingToZero) {
    matchState_->StartGame();
    matchState_->ShowResurrectionPopup(nullptr);
    input_->pressed();
    EXPECT_FALSE(pause_->Paused());
    Frame(1.5f);
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 0.0f);
    EXPECT_FALSE(mouse_->RelativeMode());
}

// No frame is stepped anywhere in this test: pausing and unpausing take effect at once, without
// easing.
TEST_F(MatchSceneFixture, PauseStopsTimeFreesTheCursorAndUnpauseClearsTheAudioPause) {
    matchState_->StartGame();
    EXPECT_TRUE(mouse_->RelativeMode());
    input_->pressed();
    EXPECT_TRUE(pause_->Paused());
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 0.0f);
    EXPECT_FALSE(mouse_->RelativeMode());
    // The sound is paused by hand so that the second press has something to clear.
    audio_->SetPause(true);
    EXPECT_TRUE(mixer_->Paused());
    EXPECT_FLOAT_EQ(mixer_->ListenerVolume(), 0.0f);
    input_->pressed();
    EXPECT_FALSE(pause_->Paused());
    EXPECT_FALSE(audio_->Pause());
    EXPECT_FALSE(mixer_->Paused());
    EXPECT_FLOAT_EQ(mixer_->ListenerVolume(), 1.0f);
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 1.0f);
    EXPECT_TRUE(mouse_->RelativeMode());
}

// Leaving the scene undoes the pause and sets the scale back to 1, but must not resume play: the
// cursor stays free and half a second adds no game time.
TEST_F(MatchSceneFixture, RestartFromPauseClearsPauseRestoresScaleAndFreesCursor) {
    matchState_->StartGame();
    input_->pressed();
    ASSERT_TRUE(pause_->Paused());
    sceneSwitch_->RequestRestartScene();
    EXPECT_FALSE(pause_->Paused());
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 1.0f);
    EXPECT_FALSE(mouse_->RelativeMode());
    Frame(0.5f);
    EXPECT_FLOAT_EQ(model_->GameTime(), 0.0f);
    // Once a switch has been requested it outranks the match state, so entering Game again does
    // not start the clock.
    matchState_->StartGame();
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 1.0f);
    EXPECT_FALSE(model_->IsRunning());
}

// A visible popup overrides the pre-game scale of 0 without starting the game clock. Closing it
// applies the match state again, which brings the 0 back.
TEST_F(MatchSceneFixture, OfferPopupKeepsNormalTimeUntilClosed) {
    matchState_->StartPreGame();
    ASSERT_FLOAT_EQ(clock_->TimeScale(), 0.0f);
    popups_->ShowPopupInstant(menuservices::InterstitialPopupConfig{"offer", false});
    ASSERT_TRUE(popups_->IsPopupVisible());
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(model_->GameTime(), 0.0f);
    popups_->ClosePopup();
    EXPECT_FLOAT_EQ(clock_->TimeScale(), 0.0f);
}

TEST(WebAudio, BackgroundSilencesAndVolumeReturnsAfterward) {
    auto audio = std::make_shared<sdk::Audio>();
    auto mixer = std::make_shared<engine::audio::AudioMixer>();
    WebAudio webAudio(audio, mixer);
    webAudio.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(mixer->ListenerVolume(), 0.5f);
    webAudio.SetInBackground(true);
    EXPECT_TRUE(mixer->Paused());
    EXPECT_FLOAT_EQ(mixer->ListenerVolume(), 0.0f);
    // Pause and background are two separate reasons for silence. The pause is set while in the
    // background, so returning to the foreground has to leave the mixer paused; only clearing both
    // brings back the 0.5 set at the start.
    webAudio.SetPause(true);
    webAudio.SetInBackground(false);
    EXPECT_TRUE(mixer->Paused());
    webAudio.SetPause(false);
    EXPECT_FALSE(mixer->Paused());
    EXPECT_FLOAT_EQ(mixer->ListenerVolume(), 0.5f);
}

// The handlers capture this, so an instance must stay where it was built while connected. The log
// is declared before the connections and therefore exists before the first signal and outlasts
// them.
struct GameplaySignals {
    explicit GameplaySignals(sdk::Analytics& analytics)
        : started(analytics.GameplayStarted.Connect([this] { log.push_back("start"); })),
          stopped(analytics.GameplayStopped.Connect([this] { log.push_back("stop"); })) {}
    std::vector<std::string> log;
    engine::Connection started;
    engine::Connection stopped;
};

TEST_F(MatchSceneFixture, GameplaySignalsFollowTheStateAndTheMenuAlwaysStops) {
    auto analytics = std::make_shared<sdk::Analytics>();
    GameplaySignals signals(*analytics);
    auto scenes = std::make_shared<config::ScenesConfig>();
    SDKGameStateController match(matchState_, scenes, analytics, "mode_sumo");
    matchState_->StartPreGame();
    matchState_->StartSpawnZone();
    matchState_->StartGame();
    matchState_->StartVictoryAnimation();
    // Each of the four states sends one signal, and a repeated "start" is not filtered out: the
    // spawn zone and the game both send it.
    EXPECT_EQ(signals.log, (std::vector<std::string>{"stop", "start", "start", "stop"}));
    // Disposed before the menu controller is made, as both listen to the same match state and the
    // match one would otherwise keep adding to the log.
    match.Dispose();
    signals.log.clear();
    SDKGameStateController menu(matchState_, scenes, analytics, "menu");
    // Entering Game sends "start" in a match scene, but with the scene name "menu" the log holds
    // only stops.
    matchState_->SetState(MatchState::Game, true);
    EXPECT_EQ(signals.log, (std::vector<std::string>{"stop", "stop"}));
}

}  // namespace
}  // namespace core::gametime
