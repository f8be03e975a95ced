#pragma once

#include <functional>
#include <memory>

#include "core/participants/PlayersModel.h"
#include "core/timers/OwnedTimer.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerFactory.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/matchui/HudTimerSink.h"
#include "modes/hexagon/HexagonGameModeConfig.h"
#include "modes/hexagon/HexagonLevelView.h"
#include "modes/hexagon/HexagonModel.h"

namespace engine::tween {
class TweenManager;
}

namespace modes::hexagon {

// The rounds: round 0 starts at initialise, and at the end of round k ring k (outermost
// first) goes for good; after the innermost ring the timer panel hides and no round
// follows. A touched tile takes the car's colour and hides. Each joining car gets its tile
// colour and a push forward. The tween pool is raised for the match (300 per car) and put
// back at dispose.
class HexagonGameModeController final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    static constexpr std::size_t TWEENS_PER_PLAYER = 300;
    static constexpr std::size_t NORMAL_TWEENS_CAPACITY = 200;

    HexagonGameModeController(std::shared_ptr<const HexagonGameModeConfig> config, HexagonLevelView& level,
                              std::shared_ptr<HexagonModel> model, std::shared_ptr<core::participants::PlayersModel> players,
                              core::timers::TimerFactory& timers, engine::tween::TweenManager& tweens, int botCount);
    ~HexagonGameModeController() override { Dispose(); }

    void Initialize() override;
    void Dispose() override;

    // The HUD's timer bar: shown or hidden, and its fill 0..1.
    using TimerPanelSink = gameplay::matchui::HudTimerSink;
    void SetTimerPanel(TimerPanelSink sink) { timerPanel_ = std::move(sink); }
    // The HUD timer panel: shown while a round runs, filled with the round's elapsed part.
    bool TimerPanelShown() const { return timerPanelShown_; }
    float RoundProgress() const { return progress_; }
    core::timers::Timer& RoundTimer() { return *timer_; }

private:
    void StartNextRound();
    void OnTileTriggerEnter(HexagonTileView& tile, engine::scene::GameObject& other);
    void OnPlayerAdded(const core::participants::PlayersModel::ParticipantPtr& participant);
    void OnTimerTick(float remaining);

    std::shared_ptr<const HexagonGameModeConfig> config_;
    HexagonLevelView* level_;
    // The level and its tiles can go before this controller when the scene unloads.
    engine::scene::ComponentHandle<HexagonLevelView> levelLife_;
    std::shared_ptr<HexagonModel> model_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    engine::tween::TweenManager* tweens_;
    core::timers::OwnedTimer<core::timers::Timer> timer_;
    engine::ConnectionList connections_;
    TimerPanelSink timerPanel_;
    float progress_ = 0.0f;
    bool timerPanelShown_ = true;
    bool disposed_ = false;
};

}  // namespace modes::hexagon
