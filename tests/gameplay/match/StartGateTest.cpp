/*
 * Tests when a match may leave its pre-game state. Building the controller puts the match in
 * PreGame, and Initialize then either starts the game at once or shows the controls hint and waits
 * for its close event. The wait needs both the setting and a panel. Each case ends in the Game
 * state.
 */
#include <gtest/gtest.h>

#include "core/state/MatchStateModel.h"
#include "core/timers/TimerModel.h"
#include "gameplay/match/StartGameController.h"
#include "tests/gameplay/match/MatchFakes.h"

namespace gameplay::match {
namespace {

// Both Activate calls set the same flag, so the test does not depend on which input kind the
// controller picks.
struct FakeHint : IHintPanel {
    engine::Event<>& CloseClicked() override { return close; }
    void ActivateKeyboard() override { shown = true; }
    void ActivateMobile() override { shown = true; }
    void Deactivate() override { shown = false; }
    engine::Event<> close;
    bool shown = false;
};

struct GateCase {
    const char* name;
    bool showHint;
    bool hasPanel;
    // The state right after Initialize, before the hint is closed.
    core::state::MatchState afterInitialize;
};

class StartGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(StartGate, PreGameOnBuildThenTheGameAtOnceOrWhenTheHintCloses) {
    auto config = fakes::ArenaConfig(0, false);
    config->ShowControlsHint = GetParam().showHint;
    auto state = std::make_shared<core::state::MatchStateModel>(
        config, std::make_shared<core::stats::GameStatsModel>(),
        std::make_shared<core::timers::TimerFactory>(std::make_shared<core::timers::TimerModel>()),
        std::make_shared<core::state::NullMatchStartReporter>());
    // A null panel stands for a scene without a hint, and the controller must accept it.
    auto hint = GetParam().hasPanel ? std::make_shared<FakeHint>() : nullptr;
    StartGameController gate(config, state, hint);
    EXPECT_EQ(state->State(), core::state::MatchState::PreGame);
    gate.Initialize();
    EXPECT_EQ(state->State(), GetParam().afterInitialize);
    if (hint) {
        EXPECT_EQ(hint->shown, GetParam().afterInitialize == core::state::MatchState::PreGame);
        // Also fired when the hint was never shown. The game is already running then, and a late
        // close must leave it so.
        hint->close();
        EXPECT_FALSE(hint->shown);
    }
    EXPECT_EQ(state->State(), core::state::MatchState::Game);
}

// The last row wants a hint but has no panel: waiting would block the match for good, so it must
// start at once.
INSTANTIATE_TEST_SUITE_P(Cases, StartGate,
                         ::testing::Values(GateCase{"NoHint", false, true, core::state::MatchState::Game},
                                           GateCase{"HintWaitsForClose", true, true, core::state::MatchState::PreGame},
                                           GateCase{"HintWithoutPanelStartsAtOnce", true, false, core::state::MatchState::Game}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gameplay::match
