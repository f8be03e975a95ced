#pragma once

#include <functional>
#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "gameplay/match/GameOverController.h"
#include "gameplay/matchui/HudTimerSink.h"
#include "modes/prey/PreyGameModeConfig.h"

namespace modes::prey {

// Prey's end: surviving the match time is a victory even with prey bots alive; deaths keep
// the default rules (the human's death offers a revive or loses, the last car alive wins).
class PreyGameOverController final : public gameplay::match::GameOverController {
public:
    PreyGameOverController(std::shared_ptr<gameplay::match::BaseGameModeConfig> baseConfig,
                           std::shared_ptr<core::participants::PlayersModel> players,
                           std::shared_ptr<core::state::MatchResultModel> matchResult,
                           std::shared_ptr<core::state::MatchStateModel> matchState,
                           std::shared_ptr<gameplay::match::ResurrectionModel> resurrection,
                           std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents, ReviveOfferCheck canOfferRevive,
                           std::shared_ptr<engine::Clock> clock, std::shared_ptr<const PreyGameModeConfig> config,
                           std::shared_ptr<core::gametime::GameTimeModel> gameTime);

    // The HUD's timer bar: shown or hidden, and its fill 0..1.
    using TimerPanelSink = gameplay::matchui::HudTimerSink;
    void SetTimerPanel(TimerPanelSink sink) { timerPanel_ = std::move(sink); }

    void Tick() override;
    float TimerProgress() const { return progress_; }

private:
    std::shared_ptr<const PreyGameModeConfig> config_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    TimerPanelSink timerPanel_;
    float progress_ = 0.0f;
};

}  // namespace modes::prey
