/*
 * Tests the offer to revive after a death, from the popup's countdown down to the resurrection
 * model behind it. Each popup test opens the offer through the match state, lets real time pass at
 * time scale 0, and may press a button. It then reads the outcome from the match result, the match
 * state and the revive count. The ad is under the test's control: adReady_ says whether one can be
 * shown, and adClose_ holds the callback that reports it closed.
 */
#include <gtest/gtest.h>

#include "tests/gameplay/matchui/MatchUiFixture.h"

namespace gameplay::matchui {
namespace {

using core::state::DamageSourceType;
using core::state::MatchResult;
using core::state::MatchResultAnalytic;
using core::state::MatchState;

class ReviveTest : public testing::MatchUiFixture {
protected:
    // Brings a running match to an open offer. The cause passed here is what a later defeat is
    // recorded by.
    void OpenOffer(DamageSourceType cause = DamageSourceType::Damage) {
        BuildManager();
        matchState_->StartPreGame();
        matchState_->StartGame();
        matchState_->ShowResurrectionPopup(std::make_shared<core::state::TypedDamageSource>(cause));
        ASSERT_EQ(ShownScreen(), "ResurrectionPopup");
        Frame(0.0f, 0.0f);  // the timers join the service
    }
    // Real seconds at time scale 0, as while the offer is open.
    void Wait(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a
        // whole number does not lose a frame: 1.9 s gives 95 frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Frame(0.02f, 0.0f);
    }
    // The timer text is a bare number, the step from 3 to 1; std::stoi throws if it does not begin
    // with one, which fails the test.
    int ShownStep() { return std::stoi(Text("MatchUi/ResurrectionPopup/Window/TimerPanel/TimerText")); }
};

TEST(ReviveCountdownTest, TheCountdownShowsThreeStepsWhateverItsLength) {
    struct Case {
        float remaining, max;
        int step;
    };
    // The step is the remaining share times three, rounded up and kept within 0..3. Of 5 s, 3.34 s
    // gives 2.004 and so step 3, while 3.3 s gives 1.98 and step 2. An exact boundary belongs to
    // the lower step, as 20 of 30 shows, and a length of 0 gives step 0.
    for (const Case& c : {Case{5.0f, 5.0f, 3}, Case{3.34f, 5.0f, 3}, Case{3.3f, 5.0f, 2}, Case{1.7f, 5.0f, 2},
                          Case{1.6f, 5.0f, 1}, Case{0.01f, 5.0f, 1}, Case{0.0f, 5.0f, 0}, Case{-1.0f, 5.0f, 0},
                          Case{9.0f, 5.0f, 3}, Case{1.0f, 0.0f, 0}, Case{20.0f, 30.0f, 2}}) {
        EXPECT_EQ(ResurrectionPopupView::CountdownStep(c.remaining, c.max), c.step) << c.remaining << " of " << c.max;
    }
}

// The countdown runs on real time while the match stands still, the decline button shows
// after its delay, and running out is a defeat by what killed the player.
TEST_F(ReviveTest, TheOfferCountsDownOnRealTimeAndEndsInADefeatByTheCause) {
    OpenOffer(DamageSourceType::OutOfBoundsFall);
    EXPECT_EQ(ShownStep(), 3);
    EXPECT_FALSE(Shown("MatchUi/ResurrectionPopup/Window/DeclineButton"));
    // After 1.9 s, 3.1 s of the 5 s are left, which is step 2. The decline button waits for 2 s,
    // so the two checks stand just before and just after that moment.
    Wait(1.9f);
    EXPECT_EQ(ShownStep(), 2);
    EXPECT_FALSE(Shown("MatchUi/ResurrectionPopup/Window/DeclineButton"));
    Wait(0.2f);
    EXPECT_TRUE(Shown("MatchUi/ResurrectionPopup/Window/DeclineButton"));
    Wait(1.5f);
    EXPECT_EQ(ShownStep(), 1);
    EXPECT_EQ(matchState_->State(), MatchState::ResurrectionPopup);
    // Total waiting is now 5.1 s, just past the end of the countdown.
    Wait(1.5f);
    EXPECT_EQ(matchResult_->Result(), MatchResult::Defeat);
    EXPECT_EQ(matchResult_->ResultAnalytic(), MatchResultAnalytic::Fall);
    EXPECT_EQ(matchState_->State(), MatchState::GameOverAnimation);
    EXPECT_EQ(resurrection_->RevivesCount(), 0);
}

TEST_F(ReviveTest, DecliningIsADefeatAtOnce) {
    OpenOffer(DamageSourceType::Damage);
    Wait(2.1f);
    ASSERT_TRUE(Click("MatchUi/ResurrectionPopup/Window/DeclineButton"));
    EXPECT_EQ(matchResult_->Result(), MatchResult::Defeat);
    EXPECT_EQ(matchResult_->ResultAnalytic(), MatchResultAnalytic::Death);
    EXPECT_EQ(ShownScreen(), "GameOverAnimation");
}

// No ad ready: the button does nothing and the countdown goes on to its end.
TEST_F(ReviveTest, WithoutAReadyAdTheAdButtonLeavesTheCountdownRunning) {
    adReady_ = false;
    OpenOffer();
    Wait(1.0f);
    ASSERT_TRUE(Click("MatchUi/ResurrectionPopup/Window/AdButton"));
    EXPECT_FALSE(adClose_);
    EXPECT_FALSE(resurrection_->AdRunning());
    // Together with the first second this makes 5.1 s, so the countdown must have gone on through
    // the failed press.
    Wait(4.1f);
    EXPECT_EQ(matchResult_->Result(), MatchResult::Defeat);
}

// One offer, one outcome: the ad stops the countdown, its close revives once however often
// it is reported, and with one revive allowed no second offer is possible.
TEST_F(ReviveTest, AnAdCloseRevivesOnceAndUsesTheOnlyRevive) {
    OpenOffer();
    int requests = 0;
    int finished = 0;
    // Declared after the counters, so it is destroyed before them and before the lambdas'
    // references to them could dangle.
    engine::ConnectionList hooks;
    hooks += resurrection_->ResurrectRequest.Connect([&] {
        // Takes the part of the match code that answers the request; this call is what puts the
        // match back into the Game state checked below.
        ++requests;
        matchState_->ContinueAfterResurrection();
    });
    hooks += resurrection_->ResurrectionFinished.Connect([&] { ++finished; });
    Wait(1.0f);
    ASSERT_TRUE(Click("MatchUi/ResurrectionPopup/Window/AdButton"));
    ASSERT_TRUE(adClose_);
    EXPECT_TRUE(resurrection_->AdRunning());
    ASSERT_TRUE(Click("MatchUi/ResurrectionPopup/Window/AdButton")) << "a second press while the ad runs";
    // With the second before the ad this is 7 s, longer than the whole countdown, so a timer still
    // running would have ended the match.
    Wait(6.0f);
    EXPECT_EQ(matchState_->State(), MatchState::ResurrectionPopup) << "the countdown stands still during the ad";
    // Works on a copy, so the second call does not depend on what the first one does to the
    // fixture's member.
    std::function<void()> close = adClose_;
    close();
    close();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(resurrection_->RevivesCount(), 1);
    EXPECT_FALSE(resurrection_->CanResurrect());
    EXPECT_EQ(matchState_->State(), MatchState::Game);
    EXPECT_EQ(ShownScreen(), "Hud");
    EXPECT_EQ(matchResult_->Result(), MatchResult::None);
    EXPECT_FALSE(resurrection_->TryStartResurrection()) << "no revive left";
}

TEST(ReviveModelTest, ADisabledReviveIsNeverOfferedWhateverItsLimit) {
    // The ad callback says ready in both models, so a refusal can come only from the settings:
    // first a revive switched off with a limit of 3, then one switched on with a limit of 0.
    match::ResurrectionModel model({false, 5.0f, 2.0f, 3}, nullptr, {[] { return true; }, [](std::function<void()>) {}});
    EXPECT_FALSE(model.CanResurrect());
    EXPECT_FALSE(model.TryStartResurrection());
    match::ResurrectionModel none({true, 5.0f, 2.0f, 0}, nullptr, {[] { return true; }, [](std::function<void()>) {}});
    EXPECT_FALSE(none.CanResurrect());
}

}  // namespace
}  // namespace gameplay::matchui
