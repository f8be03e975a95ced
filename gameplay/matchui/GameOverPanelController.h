#pragma once

#include <cstdint>
#include <memory>

#include "core/currency/CurrencyModel.h"
#include "core/participants/TutorialModel.h"
#include "core/progressionservices/RatingModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/IController.h"
#include "core/sdk/Language.h"
#include "core/state/MatchResultModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TaskScheduler.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/matchui/GameOverPanelView.h"
#include "services/leaderboard/NakamaService.h"
#include "ui/screens/BasePanelController.h"

namespace gameplay::matchui {

// The results panel's controller: fills it from the match result, the reward and the
// rating, doubles the reward once for a rewarded ad, fills the leaderboard rows around the
// player, and leads to the menu, a restart, or (after leaving from pause) OK.
//
// The multiply button is pressed at most once per ad: it stays non-interactable from the
// press until the ad answers and comes back when the ad fails or closes without a reward;
// the reward doubles at most once per match whatever the ad layer calls.
class GameOverPanelController : public ui::screens::BasePanelController<ui::screens::UIScreen>,
                                public core::scopes::IController,
                                public engine::di::IDisposable,
                                public std::enable_shared_from_this<GameOverPanelController> {
public:
    static constexpr const char* kMultiplyPlacement = "win_multiply_reward";

    struct Services {
        std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitch;
        std::shared_ptr<core::currency::CurrencyModel> currency;
        std::shared_ptr<core::progressionservices::RatingModel> rating;
        std::shared_ptr<core::state::MatchResultModel> matchResult;
        std::shared_ptr<match::BaseGameModeConfig> gameModeConfig;
        // May be null: no tutorial, no leaderboard, English, no asynchronous refresh.
        std::shared_ptr<core::participants::TutorialModel> tutorial;
        std::shared_ptr<services::leaderboard::NakamaService> leaderboard;
        std::shared_ptr<core::sdk::Language> language;
        std::shared_ptr<engine::tasks::TaskScheduler> tasks;
    };

    GameOverPanelController(GameOverPanelView& view, Services services);
    ~GameOverPanelController() override;

    engine::Event<> ResultsOkButtonClick;

    // Fills the panel for the result; None leaves it as it is.
    virtual void SetResult(core::state::MatchResult result);
    // The panel's opening slide on or off.
    void SwitchAnimations(bool enabled);
    // The leaderboard-only mode, after leaving from pause.
    void ActivatePauseResults();

    void OnMultiplyClicked();
    bool RewardDoubled() const { return rewardDoubled_; }
    bool AdPending() const { return adPending_; }
    GameOverPanelView* Panel() const { return panel_.Get(); }

    void Dispose() override;

protected:
    void Subscribe(bool subscribe) override;

    Services services_;

private:
    void OnMultiplyRewarded(std::uint64_t show);
    void OnMultiplyClosed(std::uint64_t show);
    void RefreshLeaderboard();
    static engine::tasks::Task<void> FillLeaderboard(std::weak_ptr<GameOverPanelController> self,
                                                     std::shared_ptr<services::leaderboard::NakamaService> service,
                                                     int rows, engine::tasks::CancellationToken token);

    engine::ui::WidgetRef<GameOverPanelView> panel_;
    engine::ConnectionList buttons_;
    engine::tasks::CancellationSource refresh_;
    std::uint64_t adShow_ = 0;
    bool adPending_ = false;
    bool rewardDoubled_ = false;
};

}  // namespace gameplay::matchui
