/*
 * Connects the results panel to the match: it hands the view callbacks for what it may ask, pushes
 * the result into it and answers its buttons. Ad callbacks and the leaderboard coroutine may
 * finish after the controller is gone, so they hold it weakly and lock it before use, which needs
 * the controller to be owned by a shared_ptr. A show number and a cancellation token drop answers
 * that belong to an earlier ad or refresh.
 */
#include "gameplay/matchui/GameOverPanelController.h"

#include <spdlog/spdlog.h>

#include "services/ads/RewardAd.h"
#include "ui/screens/UIScreenTween.h"

namespace gameplay::matchui {

using core::state::MatchResult;

GameOverPanelController::GameOverPanelController(GameOverPanelView& view, Services services)
    : BasePanelController(*view.Screen()), services_(std::move(services)), panel_(&view) {
    GameOverPanelView::Context context;
    std::shared_ptr<core::sdk::Language> language = services_.language;
    context.language = [language] { return language ? language->Current() : core::sdk::LanguageType::English; };
    std::shared_ptr<services::leaderboard::NakamaService> leaderboard = services_.leaderboard;
    context.leaderboardConnected = [leaderboard] { return leaderboard && leaderboard->IsConnected(); };
    std::shared_ptr<core::participants::TutorialModel> tutorial = services_.tutorial;
    context.tutorialActive = [tutorial] { return tutorial && tutorial->IsTutorialActive(); };
    context.rewardAdReady = [] { return services::ads::RewardAd::IsReady(); };
    // Captures a bare this, unlike the callbacks above, so Dispose has to take the context back
    // before the controller dies.
    context.refreshLeaderboard = [this] { RefreshLeaderboard(); };
    view.SetContext(std::move(context));
}

GameOverPanelController::~GameOverPanelController() { Dispose(); }

void GameOverPanelController::Dispose() {
    refresh_.Cancel();
    buttons_.Clear();
    // The empty context removes the callback that points here. The view tests each function before
    // calling it, so it then reads English, no tutorial and no leaderboard.
    if (GameOverPanelView* panel = panel_.Get()) panel->SetContext({});
}

void GameOverPanelController::SetResult(MatchResult result) {
    GameOverPanelView* panel = panel_.Get();
    // Past this test, a result other than Victory is shown as a defeat.
    if (panel == nullptr || result == MatchResult::None) return;
    panel->GameOver(result == MatchResult::Victory, services_.currency->Reward(), services_.rating->LastAddedRating());
}

void GameOverPanelController::SwitchAnimations(bool enabled) {
    if (auto* tween = dynamic_cast<ui::screens::UIScreenTween*>(View())) tween->EnableAnimation = enabled;
}

void GameOverPanelController::ActivatePauseResults() {
    if (GameOverPanelView* panel = panel_.Get()) panel->Results();
}

void GameOverPanelController::Subscribe(bool subscribe) {
    // Cleared first, so a repeated Subscribe(true) leaves one connection per button, not two.
    buttons_.Clear();
    GameOverPanelView* panel = panel_.Get();
    if (!subscribe || panel == nullptr) return;
    auto on = [this](engine::ui::Button* button, std::function<void()> action) {
        if (button != nullptr) buttons_ += button->onClick.Connect(std::move(action));
    };
    on(panel->SingleRewardButton(), [this] {
        if (GameOverPanelView* p = panel_.Get()) p->SwitchToExitOptions();
    });
    on(panel->MultiplyRewardButton(), [this] { OnMultiplyClicked(); });
    on(panel->GoToMenuButton(), [this] { services_.sceneSwitch->RequestGoToMainMenu(); });
    on(panel->RestartButton(), [this] { services_.sceneSwitch->RequestRestartScene(); });
    on(panel->OkButton(), [this] { ResultsOkButtonClick(); });
}

void GameOverPanelController::OnMultiplyClicked() {
    GameOverPanelView* panel = panel_.Get();
    if (panel == nullptr || adPending_ || rewardDoubled_) return;
    adPending_ = true;
    panel->SetMultiplyInteractable(false);
    // Numbers this showing, so that a late answer from an earlier ad no longer matches adShow_.
    const std::uint64_t show = ++adShow_;
    std::weak_ptr<GameOverPanelController> weak = weak_from_this();
    // Shown without the readiness test and without pacing, as the doubled reward is.
    services::ads::RewardAd::Show(
        kMultiplyPlacement,
        [weak, show] {
            if (auto self = weak.lock()) self->OnMultiplyRewarded(show);
        },
        [weak, show] {
            if (auto self = weak.lock()) self->OnMultiplyClosed(show);
        },
        true);
}

void GameOverPanelController::OnMultiplyRewarded(std::uint64_t show) {
    if (show != adShow_ || rewardDoubled_) return;
    adPending_ = false;
    // Set before paying, so a second reward call stops at the test above. The payment adds
    // Reward() once more: with a reward of 40, another 40.
    rewardDoubled_ = true;
    services_.currency->AddRewardCurrency(services_.gameModeConfig->RewardType, services_.currency->Reward(), false);
    if (GameOverPanelView* panel = panel_.Get()) {
        panel->HideMultiplyButton();
        panel->SwitchToExitOptions();
    }
}

void GameOverPanelController::OnMultiplyClosed(std::uint64_t show) {
    // A watched ad closes first and rewards right after: the reward path settles it then.
    if (show != adShow_ || rewardDoubled_) return;
    // adShow_ stays as it is, so a reward for this same ad still passes its test after the close.
    adPending_ = false;
    if (GameOverPanelView* panel = panel_.Get()) panel->SetMultiplyInteractable(true);
}

void GameOverPanelController::RefreshLeaderboard() {
    GameOverPanelView* panel = panel_.Get();
    if (panel == nullptr || !services_.leaderboard || !services_.tasks) return;
    refresh_.Cancel();
    // A cancelled source stays cancelled, so the new request needs its own.
    refresh_ = engine::tasks::CancellationSource();
    services_.tasks->Start(FillLeaderboard(weak_from_this(), services_.leaderboard,
                                           static_cast<int>(panel->LeaderboardRows().size()), refresh_.Token()),
                           "results leaderboard");
}

// Static, with its arguments taken by value: they live in the coroutine's frame, and a slow
// request doesn't keep the controller alive.
engine::tasks::Task<void> GameOverPanelController::FillLeaderboard(
    std::weak_ptr<GameOverPanelController> self, std::shared_ptr<services::leaderboard::NakamaService> service, int rows,
    engine::tasks::CancellationToken token) {
    if (rows <= 0) co_return;
    auto records = co_await service->GetLeaderboardAroundOwnerAsync(rows, token);
    auto controller = self.lock();
    // Tested after the wait, as a newer refresh or Dispose may have cancelled this one meanwhile.
    // On an empty answer the rows stay as ShowLeaderboard emptied them.
    if (!controller || token.IsCancelled() || !records || records->empty()) co_return;
    GameOverPanelView* panel = controller->panel_.Get();
    if (panel == nullptr) co_return;
    const std::string owner = service->OwnerId();
    auto& views = panel->LeaderboardRows();
    // Stops at the shorter list: 10 rows and 4 records fill the first 4.
    for (std::size_t i = 0; i < views.size() && i < records->size(); ++i) {
        const services::leaderboard::LeaderboardRecord& record = (*records)[i];
        // An empty owner id marks no row, even against a record whose id is empty too.
        views[i].SetInfo(record.Rank + ".", record.Username, record.Score, !owner.empty() && record.OwnerId == owner);
    }
}

}  // namespace gameplay::matchui
