#pragma once

#include <memory>

#include "core/gametime/PauseModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/events/Connection.h"
#include "gameplay/matchui/GameHudController.h"
#include "gameplay/matchui/GameOverAnimationController.h"
#include "gameplay/matchui/GameOverPanelController.h"
#include "gameplay/matchui/GameUIEventBus.h"
#include "gameplay/matchui/PausePanelController.h"
#include "gameplay/matchui/SettingsPanelController.h"
#include "ui/screens/BaseUiManager.h"

namespace gameplay::matchui {

// Shows one match panel at a time by match state and pause: the revive popup, the end
// banner, the results, the pause panel over everything while paused, else the HUD. Leaving
// from pause shows the results in their leaderboard mode first; its OK then restarts or
// goes to the menu. When the scene ends the match is reported as left unless it finished.
class GameUiManager : public ui::screens::BaseUiManager, public core::scopes::IController {
public:
    struct Panels {
        std::shared_ptr<GameOverPanelController> gameOver;
        std::shared_ptr<PausePanelController> pause;
        std::shared_ptr<SettingsPanelController> settings;
        std::shared_ptr<GameHudController> hud;
        // May be null: a scene without a revive popup.
        std::shared_ptr<ui::screens::IPanelController> resurrectionPopup;
        std::shared_ptr<GameOverAnimationController> gameOverAnimation;
    };

    GameUiManager(std::shared_ptr<GameUIEventBus> bus, Panels panels, std::shared_ptr<core::state::MatchStateModel> matchState,
                  std::shared_ptr<core::state::MatchResultModel> matchResult,
                  std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitch,
                  std::shared_ptr<core::gametime::PauseModel> pause);

    const Panels& GetPanels() const { return panels_; }

protected:
    void Subscribe(bool subscribe) override;

private:
    enum class FinishAction { None, Restart, GoToMenu };

    void ShowForState(core::state::MatchState state);
    void OnPauseSwitch(bool paused);
    void LeaveFromPause(FinishAction action);
    void OnResultsOk();

    std::shared_ptr<GameUIEventBus> bus_;
    Panels panels_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<core::state::MatchResultModel> matchResult_;
    std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::shared_ptr<core::gametime::PauseModel> pause_;
    engine::ConnectionList subscriptions_;
    FinishAction finishMatchAction_ = FinishAction::None;
};

}  // namespace gameplay::matchui
