#pragma once

#include <memory>
#include <string>

#include "core/currency/CurrencyModel.h"
#include "core/participants/TutorialModel.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "gameplay/match/GameModeModel.h"
#include "menu/modeselection/GameModeSelectionPanelView.h"
#include "progression/ads/AdPurchaseModel.h"
#include "ui/screens/BasePanelController.h"

namespace menu::modeselection {

// Builds and drives the mode buttons: starting an unlocked mode (or picking one of its two
// variants), and buying a locked one with currency or with watched rewarded ads. Switched on
// and off by GameModeSelectionPanelController; the router does not know it.
class GameModeSelectionButtonsController final : public ui::screens::BasePanelController<ui::screens::UIScreen> {
public:
    static constexpr const char* kAdPlacement = "menu_game_modes";

    GameModeSelectionButtonsController(std::shared_ptr<GameModeSelectionPanelView> view,
                                       std::shared_ptr<core::currency::CurrencyModel> currency,
                                       std::shared_ptr<gameplay::match::GameModeModel> gameModes,
                                       std::shared_ptr<progression::ads::AdPurchaseModel> adPurchases);

    // Scene name and whether the mode lets the player pick a car.
    engine::Event<const std::string&, bool> GameModeSelected;

    GameModeSelectionPanelView& ButtonsView() const { return *view_; }
    // The watched ad's reward: one more ad for the mode being bought; bought at its price.
    void OnPurchaseAdFinished();

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    void OnGameModeButtonClick(GameModeButtonView& button);
    void OnPurchaseButtonClick(GameModeButtonView& button, ui::purchase::PurchaseButton& purchaseButton);
    void RaiseSelected(const core::config::GameModeInfoConfig* mode, std::size_t subMode);
    void FinishPurchase();
    void Refresh(GameModeButtonView& button, const gameplay::match::GameModeData& mode, float adsWatched);

    std::shared_ptr<GameModeSelectionPanelView> view_;
    std::shared_ptr<core::currency::CurrencyModel> currency_;
    std::shared_ptr<gameplay::match::GameModeModel> gameModes_;
    std::shared_ptr<progression::ads::AdPurchaseModel> adPurchases_;
    // The purchase in progress: the mode's id (its button is looked up again, so a button
    // gone since never receives it).
    std::string processingGameMode_;
    engine::ConnectionList subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace menu::modeselection
