/*
 * Turns clicks on the mode buttons into starts and purchases. A select or sub-mode click ends in
 * RaiseSelected, which raises GameModeSelected for an unlocked mode. A price click either spends
 * currency at once or shows a rewarded ad whose callback counts it, and both ways meet in
 * FinishPurchase, which unlocks the mode and redraws its button. The id in processingGameMode_
 * links the click to a reward that comes later.
 */
#include "menu/modeselection/GameModeSelectionButtonsController.h"

#include "services/ads/RewardAd.h"

namespace menu::modeselection {

using core::config::CurrencyType;

GameModeSelectionButtonsController::GameModeSelectionButtonsController(
    std::shared_ptr<GameModeSelectionPanelView> view, std::shared_ptr<core::currency::CurrencyModel> currency,
    std::shared_ptr<gameplay::match::GameModeModel> gameModes,
    std::shared_ptr<progression::ads::AdPurchaseModel> adPurchases)
    : BasePanelController(view->Screen()),
      view_(std::move(view)),
      currency_(std::move(currency)),
      gameModes_(std::move(gameModes)),
      adPurchases_(std::move(adPurchases)) {}

void GameModeSelectionButtonsController::Activate(bool active) {
    BasePanelController::Activate(active);
    // Each activation redraws locks, prices and ad counts, while buttons made on an earlier
    // opening are kept.
    if (active) view_->SetGameModes(gameModes_->GameModes(), *currency_, *adPurchases_);
}

void GameModeSelectionButtonsController::Refresh(GameModeButtonView& button, const gameplay::match::GameModeData& mode,
                                                 float adsWatched) {
    button.SetGameModeData(mode, *currency_, adsWatched);
}

void GameModeSelectionButtonsController::Subscribe(bool subscribe) {
    // Old connections go first, so a repeated call never leaves one click with two handlers.
    subscriptions_.Clear();
    for (const auto& [id, button] : view_->GameModeButtons()) {
        button->Subscribe(subscribe);
        if (!subscribe) continue;
        // A button without a mode falls back on its key in the view's map.
        const std::string& key = button->GameMode() ? button->GameMode()->ID() : id;
        if (const gameplay::match::GameModeData* mode = gameModes_->Find(key)) {
            Refresh(*button, *mode, static_cast<float>(adPurchases_->GetAdsWatchedForItem(key)));
        }
        subscriptions_ += button->SelectButtonClick.Connect([this](GameModeButtonView& b) { OnGameModeButtonClick(b); });
        subscriptions_ += button->FirstOptionClick.Connect([this](GameModeButtonView& b) { RaiseSelected(b.GameMode(), 0); });
        subscriptions_ += button->SecondOptionClick.Connect([this](GameModeButtonView& b) { RaiseSelected(b.GameMode(), 1); });
        subscriptions_ += button->PurchaseButtonClick.Connect(
            [this](GameModeButtonView& b, ui::purchase::PurchaseButton& p) { OnPurchaseButtonClick(b, p); });
    }
}

void GameModeSelectionButtonsController::OnGameModeButtonClick(GameModeButtonView& button) {
    const core::config::GameModeInfoConfig* mode = button.GameMode();
    if (!mode || mode->SubModes.empty()) return;
    // One sub-mode starts at once as index 0; with more, the secondary face asks first and its two
    // options pass 0 and 1.
    if (mode->SubModes.size() > 1) {
        button.ActivateSecondaryPanel();
        return;
    }
    RaiseSelected(mode, 0);
}

void GameModeSelectionButtonsController::RaiseSelected(const core::config::GameModeInfoConfig* mode, std::size_t subMode) {
    // The index is checked against the mode's own list: the second option on a mode with one
    // sub-mode passes 1, and 1 >= 1 stops it here.
    if (!mode || subMode >= mode->SubModes.size()) return;
    // Only an unlocked mode starts, whichever face was clicked.
    const gameplay::match::GameModeData* data = gameModes_->Find(mode->ID());
    if (!data || !data->Unlocked) return;
    const core::config::SubModeInfo& chosen = mode->SubModes[subMode];
    GameModeSelected(chosen.SceneName, chosen.SelectCar);
}

void GameModeSelectionButtonsController::OnPurchaseButtonClick(GameModeButtonView& button,
                                                               ui::purchase::PurchaseButton& purchaseButton) {
    const core::config::GameModeInfoConfig* info = button.GameMode();
    const gameplay::match::GameModeData* mode = info ? gameModes_->Find(info->ID()) : nullptr;
    float price = 0.0f;
    // Stops for an unknown mode, one already unlocked, or one with no price in the clicked
    // currency, so nothing is spent.
    if (!mode || mode->Unlocked || !mode->TryGetPrice(purchaseButton.CurrencyType, price)) return;
    // Set before either way of paying, as FinishPurchase and the ad's reward read the mode's id
    // from here.
    processingGameMode_ = mode->ID();
    if (purchaseButton.CurrencyType == CurrencyType::Ad) {
        if (services::ads::RewardAd::IsReady()) {
            // The reward comes a frame later, maybe after the menu is gone.
            std::weak_ptr<bool> alive = alive_;
            services::ads::RewardAd::Show(
                kAdPlacement,
                [this, alive] {
                    // Only this controller owns the token, so a failed lock means `this` no longer
                    // exists and must not be touched.
                    if (alive.lock()) OnPurchaseAdFinished();
                },
                {}, false);
        }
        return;
    }
    // The unlock follows only a successful spend; otherwise the mode stays locked and the button
    // unchanged.
    if (currency_->TrySpendCurrency(purchaseButton.CurrencyType, price)) FinishPurchase();
}

void GameModeSelectionButtonsController::OnPurchaseAdFinished() {
    const gameplay::match::GameModeData* mode = gameModes_->Find(processingGameMode_);
    if (!mode) return;
    // The ad is counted before the comparison so that it counts towards the price itself. With a
    // price of 3 and 2 ads watched before, the count becomes 3 and the mode unlocks; with 1
    // before, it becomes 2 and only the button is redrawn.
    adPurchases_->FinishAdForItem(mode->ID());
    float price = 0.0f;
    if (!mode->TryGetPrice(CurrencyType::Ad, price)) return;
    const int watched = adPurchases_->GetAdsWatchedForItem(mode->ID());
    if (price <= static_cast<float>(watched)) {
        adPurchases_->ResetAdsForItem(mode->ID());
        FinishPurchase();
    } else if (GameModeButtonView* button = view_->ButtonOf(mode->ID())) {
        Refresh(*button, *mode, static_cast<float>(watched));
    }
}

void GameModeSelectionButtonsController::FinishPurchase() {
    // A copy, because clearing the member would also empty a reference to it before the unlock and
    // lookups below.
    const std::string id = processingGameMode_;
    processingGameMode_.clear();
    gameModes_->UnlockGameMode(id);
    const gameplay::match::GameModeData* mode = gameModes_->Find(id);
    if (GameModeButtonView* button = view_->ButtonOf(id); button && mode) Refresh(*button, *mode, 0.0f);
}

}  // namespace menu::modeselection
