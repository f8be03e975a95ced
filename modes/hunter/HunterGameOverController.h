#pragma once

#include <functional>
#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "gameplay/match/GameOverController.h"
#include "gameplay/matchui/HudTimerSink.h"
#include "modes/hunter/HunterGameModeConfig.h"

namespace modes::hunter {

// Hunter's end: every prey car out is a victory; the match time running out first is a
// defeat. Each frame the base fall rules run before the time-out test, so a last prey car
// falling in the frame the time runs out still gives a victory. No revive.
class HunterGameOverController final : public gameplay::match::GameOverController {
public:
    HunterGameOverController(std::shared_ptr<gameplay::match::BaseGameModeConfig> baseConfig,
                             std::shared_ptr<core::participants::PlayersModel> players,
                             std::shared_ptr<core::state::MatchResultModel> matchResult,
                             std::shared_ptr<core::state::MatchStateModel> matchState,
                             std::shared_ptr<gameplay::match::ResurrectionModel> resurrection,
                             std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                             std::shared_ptr<engine::Clock> clock, std::shared_ptr<const HunterGameModeConfig> config,
                             std::shared_ptr<core::gametime::GameTimeModel> gameTime);

    // The HUD's timer bar: shown or hidden, and its fill 0..1.
    using TimerPanelSink = gameplay::matchui::HudTimerSink;
    void SetTimerPanel(TimerPanelSink sink) { timerPanel_ = std::move(sink); }

    void Tick() override;
    // The HUD timer panel: the share of the match time gone, 0..1.
    float TimerProgress() const { return progress_; }

protected:
    void OnPlayerDied(const ParticipantPtr& participant, int aliveCount,
                      std::shared_ptr<const core::state::IDamageSource> source) override;

private:
    std::shared_ptr<const HunterGameModeConfig> config_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    TimerPanelSink timerPanel_;
    float progress_ = 0.0f;
};

}  // namespace modes::hunter
