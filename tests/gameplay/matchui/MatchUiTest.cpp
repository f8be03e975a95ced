/*
 * Drives the match UI from the state, pause, result and reward objects of the shared fixture and
 * checks which screen, texts and buttons come up. The routing tests build the manager first, move
 * the match state, then read elements and press buttons by their canvas paths; requested scene
 * changes are read from loads_. The other tests skip the manager and call a view or a static
 * formatting function directly, to pin down clamping, truncation and rounding. Time is advanced by
 * hand with Frame, so durations are counted in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/matchui/FinishGameOverUiController.h"
#include "gameplay/matchui/SpeedometerView.h"
#include "tests/gameplay/matchui/MatchUiFixture.h"

namespace gameplay::matchui {
namespace {

using core::state::MatchResult;
using core::state::MatchResultAnalytic;
using core::state::MatchState;
using testing::MatchUiFixture;

// Holds the match sequences that several tests share; the two parameterised suites below inherit
// them as well.
class MatchUiTest : public MatchUiFixture {
protected:
    void StartGame() {
        matchState_->StartPreGame();
        matchState_->StartGame();
    }
    // Game → game over → the end banner runs out → results.
    void FinishMatch(MatchResult result, float reward, float rating) {
        // Reward and rating are stored before the match ends, and the result is recorded before
        // the end animation starts, so the data is in place by the time the banner and the results
        // panel are checked.
        StartGame();
        currency_->SetReward(reward);
        rating_->AddRating(rating);
        matchResult_->GameOver(result, result == MatchResult::Victory ? MatchResultAnalytic::Win : MatchResultAnalytic::Death);
        if (result == MatchResult::Victory) matchState_->StartVictoryAnimation();
        else matchState_->StartDefeatAnimation();
        // Runs at most 120 frames of 0.02 s, 2.4 s in all, and stops as soon as the results state
        // is reached. The cap keeps a banner that never ends from hanging the test; the caller's
        // checks on the results panel then fail instead.
        for (int i = 0; i < 120 && matchState_->State() != MatchState::MatchResults; ++i) Frame(0.02f);
    }
};

// Routing: each match state shows its panel, and pause lies over all of them until it ends.
TEST_F(MatchUiTest, EachMatchStateShowsItsPanelAndPauseCoversItUntilItEnds) {
    BuildManager();
    EXPECT_EQ(ShownScreen(), "Hud");
    StartGame();
    EXPECT_EQ(ShownScreen(), "Hud");
    pause_->SetPaused(true);
    EXPECT_EQ(ShownScreen(), "PausePanel");
    // Settings opens on top of pause, and Back returns to the pause panel, not to the HUD. The
    // match stays paused until Continue is pressed.
    ASSERT_TRUE(Click("MatchUi/PausePanel/Window/SettingsButton"));
    EXPECT_EQ(ShownScreen(), "SettingsPanel");
    ASSERT_TRUE(Click("MatchUi/SettingsPanel/Window/BackButton"));
    EXPECT_EQ(ShownScreen(), "PausePanel");
    ASSERT_TRUE(Click("MatchUi/PausePanel/Window/ContinueButton"));
    EXPECT_FALSE(pause_->Paused());
    EXPECT_EQ(ShownScreen(), "Hud");

    // No damage source is needed here, because the test records the defeat and its cause itself
    // instead of letting the offer run out.
    matchState_->ShowResurrectionPopup(nullptr);
    EXPECT_EQ(ShownScreen(), "ResurrectionPopup");
    matchResult_->GameOver(MatchResult::Defeat, MatchResultAnalytic::Death);
    matchState_->StartDefeatAnimation();
    EXPECT_EQ(ShownScreen(), "GameOverAnimation");
    EXPECT_TRUE(Shown("MatchUi/GameOverAnimation/DefeatText"));
    EXPECT_FALSE(Shown("MatchUi/GameOverAnimation/VictoryText"));
    for (int i = 0; i < 60; ++i) Frame(0.02f, 0.0f);  // real time runs the banner out, at time scale 0 too
    EXPECT_EQ(matchState_->State(), MatchState::MatchResults);
    EXPECT_EQ(ShownScreen(), "GameOverPanel");
}

// The HUD pause button pauses; the HUD forwards it only while shown.
TEST_F(MatchUiTest, ThePauseButtonPausesFromTheHud) {
    BuildManager();
    StartGame();
    ASSERT_TRUE(Click("MatchUi/Hud/PauseButton"));
    EXPECT_TRUE(pause_->Paused());
    EXPECT_EQ(ShownScreen(), "PausePanel");
}

// One finished match and what the results panel must show for it: reward and rating are the raw
// floats, the two text fields their displayed form, and title the one header element that must be
// visible.
struct ResultCase {
    const char* name;
    MatchResult result;
    float reward;
    float rating;
    const char* title;
    const char* rewardText;
    const char* ratingText;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one MatchUiTest already has.
class ResultTextsTest : public MatchUiTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTextsTest, TheResultsShowTitleTruncatedRewardAndSignedRating) {
    const ResultCase& c = GetParam();
    BuildManager();
    FinishMatch(c.result, c.reward, c.rating);
    ASSERT_EQ(ShownScreen(), "GameOverPanel");
    // Checks the four titles one by one, so the expected one must be visible and the other three
    // hidden, not merely the right one shown.
    for (const char* title : {"VictoryTitle", "DefeatTitle", "FinishTitle", "ResultsTitle"}) {
        EXPECT_EQ(Shown((std::string("MatchUi/GameOverPanel/Window/Header/") + title).c_str()), std::string(title) == c.title)
            << title;
    }
    EXPECT_EQ(Text("MatchUi/GameOverPanel/Window/RewardPanel/RewardText"), c.rewardText);
    EXPECT_EQ(Text("MatchUi/GameOverPanel/Window/StatsPanel/RatingPanel/RatingText"), c.ratingText);
    GameOverPanelView& panel = *view_->GameOverPanel();
    // The colour follows the number as displayed: a rating of 0.4 truncates to 0 and takes the
    // zero colour although it is above zero. The sign is tested first, so a negative rating takes
    // the negative colour before any truncation.
    const engine::Color expected = c.rating < 0 ? panel.NegativeRatingColor
                                   : std::trunc(c.rating) == 0 ? panel.ZeroRatingColor
                                                               : panel.PositiveRatingColor;
    auto* ratingText = canvas_.Find("MatchUi/GameOverPanel/Window/StatsPanel/RatingPanel/RatingText")->GetWidget<engine::ui::Text>();
    EXPECT_EQ(ratingText->GetColor().r, expected.r);
    auto* header = canvas_.Find("MatchUi/GameOverPanel/Window/Header")->GetWidget<engine::ui::Image>();
    EXPECT_EQ(header->GetColor().g, (c.result == MatchResult::Victory ? panel.VictoryColor : panel.DefeatColor).g);
    // Reward buttons first; no ad is ready, so no multiply button; exits after Collect.
    EXPECT_TRUE(Shown("MatchUi/GameOverPanel/Window/SingleRewardButton"));
    EXPECT_FALSE(Shown("MatchUi/GameOverPanel/Window/MultiplyRewardButton"));
    EXPECT_FALSE(Shown("MatchUi/GameOverPanel/Window/GoToMenuButton"));
    ASSERT_TRUE(Click("MatchUi/GameOverPanel/Window/SingleRewardButton"));
    EXPECT_TRUE(Shown("MatchUi/GameOverPanel/Window/GoToMenuButton"));
    EXPECT_TRUE(Shown("MatchUi/GameOverPanel/Window/RestartButton"));
    EXPECT_FALSE(Shown("MatchUi/GameOverPanel/Window/RewardPanel"));
    ASSERT_TRUE(Click("MatchUi/GameOverPanel/Window/RestartButton"));
    // Comparing the whole list shows that Restart asked for exactly one scene load and that
    // Collect, pressed before it, asked for none.
    EXPECT_EQ(loads_, (std::vector<std::string>{"mode_sumo"}));
}

// Fractions are cut, not rounded: a reward of 37.9 reads 37, and a rating of 0.4 reads +0. Zero
// still carries a plus sign, while -3 keeps its own minus. The lambda turns the name field into
// the test's suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultTextsTest,
    ::testing::Values(ResultCase{"FractionalVictory", MatchResult::Victory, 37.9f, 10.0f, "VictoryTitle", "Reward: 37", "+10"},
                      ResultCase{"NegativeRating", MatchResult::Defeat, 12.0f, -3.0f, "DefeatTitle", "Reward: 12", "-3"},
                      ResultCase{"ZeroRating", MatchResult::Defeat, 0.0f, 0.4f, "DefeatTitle", "Reward: 0", "+0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchUiTest, RaceTimesAndPlacesAreShownAsTheRaceModesGiveThem) {
    // Hundredths are truncated: 83.456 s is 1 min 23.456 s and reads 01:23.45. For 59.999 s
    // rounding would carry over into the next minute, where truncation keeps 00:59.99.
    EXPECT_EQ(GameOverPanelView::FormatRaceTime(83.456f), "01:23.45");
    EXPECT_EQ(GameOverPanelView::FormatRaceTime(0.0f), "00:00.00");
    EXPECT_EQ(GameOverPanelView::FormatRaceTime(59.999f), "00:59.99");
    // Places count from 1, and a place of 0 is raised to 1, so the label has a valid place to
    // show.
    EXPECT_EQ(FinishGameOverUiController::Placement(0), 1);
    EXPECT_EQ(FinishGameOverUiController::Placement(1), 1);
    EXPECT_EQ(FinishGameOverUiController::Placement(3), 3);
    // No manager is built, so the panel is filled directly and the checks read each element's own
    // active flag with ActiveSelf rather than asking what is shown on screen.
    GameOverPanelView& panel = *view_->GameOverPanel();
    panel.FinishTimeAndPlacement(3, 83.456f, 10.0f, 0.0f);
    EXPECT_EQ(Text("MatchUi/GameOverPanel/Window/StatsPanel/PlacementPanel/PlacementText"), "3rd");
    EXPECT_EQ(Text("MatchUi/GameOverPanel/Window/StatsPanel/TimePanel/TimeText"), "01:23.45");
    EXPECT_TRUE(canvas_.Find("MatchUi/GameOverPanel/Window/Header/FinishTitle")->ActiveSelf());
    EXPECT_TRUE(canvas_.Find("MatchUi/GameOverPanel/Window/StatsPanel")->ActiveSelf());
    // The same panel is reused after a race result, so this also checks that the earlier place and
    // time do not keep the stats row open.
    panel.GameOver(true, 10.0f, 0.0f);
    EXPECT_FALSE(canvas_.Find("MatchUi/GameOverPanel/Window/StatsPanel")->ActiveSelf())
        << "no placement, no time and no rating without the leaderboard: no stats row";
}

// One way out of the pause panel: the button pressed there, the finish status it must record, and
// the scene that OK must load.
struct PauseExitCase {
    const char* button;
    core::state::MatchFinishStatus status;
    const char* scene;
};

class PauseExitTest : public MatchUiTest, public ::testing::WithParamInterface<PauseExitCase> {};

// Leaving from pause shows the leaderboard-only results first; OK then leaves the chosen way.
TEST_P(PauseExitTest, LeavingFromPauseShowsTheResultsThenOkLeaves) {
    const PauseExitCase& c = GetParam();
    BuildManager();
    StartGame();
    pause_->SetPaused(true);
    ASSERT_TRUE(Click((std::string("MatchUi/PausePanel/Window/") + c.button).c_str()));
    // The status is recorded as soon as the exit button is pressed, before the results are closed.
    EXPECT_EQ(matchResult_->FinishStatus(), c.status);
    EXPECT_EQ(ShownScreen(), "GameOverPanel");
    EXPECT_TRUE(Shown("MatchUi/GameOverPanel/Window/Header/ResultsTitle"));
    EXPECT_TRUE(Shown("MatchUi/GameOverPanel/Window/OkButton"));
    for (const char* hidden : {"SingleRewardButton", "MultiplyRewardButton", "GoToMenuButton", "RestartButton", "RewardPanel"}) {
        EXPECT_FALSE(Shown((std::string("MatchUi/GameOverPanel/Window/") + hidden).c_str())) << hidden;
    }
    // Nothing may load while the results are still open; the chosen exit is held back until OK.
    EXPECT_TRUE(loads_.empty());
    ASSERT_TRUE(Click("MatchUi/GameOverPanel/Window/OkButton"));
    EXPECT_EQ(loads_, (std::vector<std::string>{c.scene}));
}

// The two exits share the same results screen and differ in status and scene: Restart reloads
// mode_sumo, Main Menu loads menu.
INSTANTIATE_TEST_SUITE_P(Exits, PauseExitTest,
                         ::testing::Values(PauseExitCase{"RestartButton", core::state::MatchFinishStatus::Restarted, "mode_sumo"},
                                           PauseExitCase{"MainMenuButton", core::state::MatchFinishStatus::ClosedToMenu, "menu"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MatchUiTest, InTheTutorialNeitherPauseNorResultsOfferARestart) {
    // The flag is set before the manager is built, so the UI is in the tutorial from its first
    // moment.
    tutorial_->SetTutorialActive(true);
    BuildManager();
    StartGame();
    pause_->SetPaused(true);
    EXPECT_FALSE(Shown("MatchUi/PausePanel/Window/RestartButton"));
    EXPECT_TRUE(Shown("MatchUi/PausePanel/Window/MainMenuButton"));
    pause_->SetPaused(false);
    FinishMatch(MatchResult::Victory, 10.0f, 0.0f);
    // The exit buttons appear after the reward is collected, so without this click a hidden
    // Restart button would prove nothing about the tutorial.
    ASSERT_TRUE(Click("MatchUi/GameOverPanel/Window/SingleRewardButton"));
    EXPECT_TRUE(Shown("MatchUi/GameOverPanel/Window/GoToMenuButton"));
    EXPECT_FALSE(Shown("MatchUi/GameOverPanel/Window/RestartButton"));
}

// A scene left any other way is reported as left; a finished match keeps its status.
TEST_F(MatchUiTest, DisposingTheManagerReportsAnUnfinishedMatchAsLeft) {
    BuildManager();
    StartGame();
    // The match is still running at this point, with no result recorded and no exit button
    // pressed, so the status can come only from disposing the manager.
    manager_->Dispose();
    manager_.reset();
    EXPECT_EQ(matchResult_->FinishStatus(), core::state::MatchFinishStatus::ClosedToMenu);
}

TEST(SpeedometerViewTest, TheNeedleFollowsTheRevsAcrossItsRange) {
    struct Case {
        float rpm, minRpm, maxRpm, angle;
    };
    // The needle turns from 120 degrees at the lowest revs down to -120 at the highest: 4000 in
    // 1000..7000 is halfway, 120 - 0.5 * 240 = 0. Revs of 9000 and 0 stop at the ends of the
    // scale. An empty range, 3000..3000, gives the start angle instead of dividing by zero.
    for (const Case& c : {Case{1000, 1000, 7000, 120}, Case{7000, 1000, 7000, -120}, Case{4000, 1000, 7000, 0},
                          Case{9000, 1000, 7000, -120}, Case{0, 1000, 7000, 120}, Case{3000, 3000, 3000, 120}}) {
        EXPECT_FLOAT_EQ(SpeedometerView::NeedleAngle(c.rpm, c.minRpm, c.maxRpm, -120.0f, 120.0f), c.angle)
            << c.rpm << " in " << c.minRpm << ".." << c.maxRpm;
    }
}

TEST_F(MatchUiTest, TheSpeedometerAndTimerShowWholeNumbers) {
    SpeedometerView& speedometer = *view_->Hud()->Speedometer();
    speedometer.SetSpeed(4000, 1000, 7000, 87);
    EXPECT_EQ(Text("MatchUi/Hud/Speedometer/SpeedText"), "87");
    EXPECT_FLOAT_EQ(canvas_.Find("MatchUi/Hud/Speedometer/Needle")->Transform().rotation, 0.0f);
    TimerPanelView& timer = *view_->Hud()->TimerPanel();
    EXPECT_FALSE(timer.Visible()) << "hidden until a mode feeds it";
    // The label rounds up to whole seconds, so 12.2 s reads 00:13, while the progress bar keeps
    // the exact fraction, 12.2 / 15.
    timer.SetTime(12.2f, 15.0f);
    EXPECT_TRUE(timer.Visible());
    EXPECT_EQ(Text("MatchUi/Hud/TimerPanel/TimeText"), "00:13");
    EXPECT_NEAR(timer.Progress(), 12.2f / 15.0f, 1e-5f);
    // Time below zero reads as zero, and a total of 0 gives no progress instead of a division by
    // zero.
    timer.SetTime(-1.0f, 0.0f);
    EXPECT_EQ(Text("MatchUi/Hud/TimerPanel/TimeText"), "00:00");
    EXPECT_FLOAT_EQ(timer.Progress(), 0.0f);
    // A mode that fills the bar its own way still sets the label.
    timer.SetNormalizedProgress(0.25f);
    // Sets the label alone: 65.2 s rounds up to 66 s, shown as 01:06, and the bar must stay at
    // 0.25.
    timer.SetTimeText(65.2f);
    EXPECT_EQ(Text("MatchUi/Hud/TimerPanel/TimeText"), "01:06");
    EXPECT_NEAR(timer.Progress(), 0.25f, 1e-5f);
}

// The banner lasts T on real time: in at a quarter, held, out by the end, at time scale 0.
TEST_F(MatchUiTest, TheEndBannerRunsOnRealTimeForTheModesEndTime) {
    GameOverAnimationView& banner = *view_->GameOverAnimation();
    engine::ui::Element& background = *banner.Background();
    const engine::Vec2 start = background.Transform().anchoredPosition;
    const float width = background.LocalRect().width;
    // With T = 2 s the background starts one full width to the left, and it must be there right
    // after this call, before a frame has run.
    banner.Animate(true, 2.0f);
    EXPECT_FLOAT_EQ(background.Transform().anchoredPosition.x, start.x - width);
    // A frame of zero length comes first, so that the 25 frames after it add up to the full 0.5 s
    // of the entry.
    Frame(0.0f, 0.0f);
    for (int i = 0; i < 25; ++i) Frame(0.02f, 0.0f);  // 0.5 s = 0.25 T
    EXPECT_NEAR(background.Transform().anchoredPosition.x, start.x, 1.0f);
    for (int i = 0; i < 50; ++i) Frame(0.02f, 0.0f);  // held for 0.5 T
    EXPECT_NEAR(background.Transform().anchoredPosition.x, start.x, 1.0f);
    // The hold ended at 1.5 s, so 0.5 s or 25 frames remain. Five more make sure the end is passed
    // despite float rounding, and the banner must rest one width to the right, not move on.
    for (int i = 0; i < 30; ++i) Frame(0.02f, 0.0f);
    EXPECT_NEAR(background.Transform().anchoredPosition.x, start.x + width, 1.0f);
    EXPECT_FALSE(banner.Running());
    EXPECT_NEAR(banner.MovingText()->Transform().anchoredPosition.x, start.x + width, 1.0f);
}

}  // namespace
}  // namespace gameplay::matchui
