/*
 * Runs the car store panel: tile clicks change the store's selection, and purchase clicks lead to
 * either a currency payment or a rewarded ad. Both routes pass the same refusal check and end in
 * FinishCarPurchase, which fills the selected garage slot and leaves the panel. The ad route is
 * split in two, so the car index and slot id are remembered between showing the ad and its
 * callback.
 */
#include "menu/carstore/CarSelectionPanelController.h"

#include <spdlog/spdlog.h>

#include "services/ads/RewardAd.h"
#include "services/analytics/AnalyticsService.h"

namespace menu::carstore {

using core::config::CurrencyType;
using services::analytics::AnalyticsService;
using services::analytics::WindowInteraction;

// The base takes the screen from `view` before the pointer is moved into its member; bases are
// initialised first, which makes this order dependable.
CarSelectionPanelController::CarSelectionPanelController(
    std::shared_ptr<CarSelectionPanelView> view, std::shared_ptr<CarStoreModel> store,
    std::shared_ptr<gameplay::cars::CarSelectionModel> cars, std::shared_ptr<core::currency::CurrencyModel> currency,
    std::shared_ptr<common::MainMenuAdEventBus> adEvents, std::shared_ptr<common::MainMenuEventBus> uiEventBus,
    std::shared_ptr<progression::ads::AdPurchaseModel> adPurchases, std::shared_ptr<core::Data> data,
    LanguageSource language)
    : BasePanelController(view->Screen()),
      view_(std::move(view)),
      store_(std::move(store)),
      cars_(std::move(cars)),
      currency_(std::move(currency)),
      adEvents_(std::move(adEvents)),
      uiEventBus_(std::move(uiEventBus)),
      adPurchases_(std::move(adPurchases)),
      data_(std::move(data)),
      language_(std::move(language)) {}

void CarSelectionPanelController::Activate(bool active) {
    BasePanelController::Activate(active);
    if (active) {
        // The tiles are filled before a car is selected, because selecting marks one of them.
        view_->SetCars(store_->CarsDisplayOrder(), Language());
        SelectCar(store_->SelectedCarIndex());
    } else {
        cars_->SelectCarSlotWithId(cars_->SelectedCarSlotId());
    }
}

void CarSelectionPanelController::Subscribe(bool subscribe) {
    subscriptions_.Clear();
    if (!subscribe) return;
    // Only tiles present at this moment are connected, so tiles added later need another
    // Subscribe(true).
    for (const auto& tile : view_->ItemPanels()) {
        subscriptions_ += tile->ButtonClick.Connect([this](int id) { SelectCar(id); });
    }
    if (ui::purchase::PurchaseButtonsPanel* row = view_->PurchaseButtonsPanel()) {
        subscriptions_ += row->PurchaseButtonClick.Connect(
            [this](ui::purchase::PurchaseButton& button) { PurchaseButtonOnClick(button); });
    }
}

// The view is given the index the store reports afterwards rather than the requested id, so the
// highlight follows the store's actual selection.
void CarSelectionPanelController::SelectCar(int id) {
    store_->SelectCar(id);
    view_->SelectItem(store_->SelectedCarIndex());
    UpdateSelectedCarInfo();
}

// A car without NoDuplicates is never reported as owned, even if the player has one, and so can be
// bought again.
bool CarSelectionPanelController::IsOwned(const StoreCarData& car) const {
    return car.Config && car.Config->NoDuplicates && cars_->CheckCarDuplicates(*car.Config);
}

void CarSelectionPanelController::UpdateSelectedCarInfo() {
    const StoreCarData* car = store_->SelectedCar();
    if (!car) return;
    const bool owned = IsOwned(*car);
    view_->SetSelectedName(car->ItemDisplayName(Language()));
    if (engine::ui::Element* locked = view_->Find("Info/Locked")) locked->SetActive(!owned);
    if (engine::ui::Element* purchased = view_->Find("Info/Purchased")) purchased->SetActive(owned);
    if (ui::purchase::PurchaseButtonsPanel* row = view_->PurchaseButtonsPanel()) {
        row->SetPrices(&car->Prices, *currency_, static_cast<float>(adPurchases_->GetAdsWatchedForItem(car->ID)),
                       std::nullopt);
    }
}

// The checks run in order and the first failure is the answer. The null checks must stay ahead of
// the ones that read the slot or the car.
std::string CarSelectionPanelController::PurchaseRefusal() const {
    const StoreCarData* car = store_->SelectedCar();
    const gameplay::cars::CarSlot* slot = cars_->SelectedCarSlot();
    if (!car) return "no car is selected";
    if (!slot) return "no garage slot is selected";
    if (!slot->IsUnlocked()) return "slot '" + slot->ID() + "' is locked";
    if (slot->HasCar()) return "slot '" + slot->ID() + "' already holds a car";
    if (IsOwned(*car)) return "'" + car->ID + "' is owned and may be bought once";
    return {};
}

// A button whose currency has no price for this car is ignored without a log entry.
void CarSelectionPanelController::PurchaseButtonOnClick(ui::purchase::PurchaseButton& button) {
    const StoreCarData* car = store_->SelectedCar();
    float price = 0.0f;
    if (!car || !car->TryGetPrice(button.CurrencyType, price)) return;
    if (const std::string refusal = PurchaseRefusal(); !refusal.empty()) {
        spdlog::warn("Car store: purchase of '{}' refused: {}", car->ID, refusal);
        return;
    }
    if (button.CurrencyType == CurrencyType::Ad) {
        if (!services::ads::RewardAd::IsReady()) return;
        adCarIndex_ = store_->SelectedCarIndex();
        adSlotId_ = cars_->SelectedCarSlotId();
        // The ad may finish after this controller is gone. alive_ is destroyed with the
        // controller, so a failed lock tells the callback not to touch `this`.
        std::weak_ptr<bool> alive = alive_;
        services::ads::RewardAd::Show(
            kAdPlacement,
            [this, alive] {
                if (alive.lock()) OnPurchaseAdFinished();
            },
            {}, false);
        return;
    }
    // Paying and the new car reach the store together.
    auto batch = data_->Batch();
    // Payment comes after the refusal check and before the car is assigned, so a failed payment
    // changes nothing in the garage.
    if (!currency_->TrySpendCurrency(button.CurrencyType, price)) return;
    FinishCarPurchase(*car, {core::rewards::PurchaseType::Specific, core::rewards::RewardSource::None,
                             core::rewards::RewardSource::None, currency_->GetCurrencyConfig(button.CurrencyType), false});
}

// Counts the watched ad, then buys the car once enough have been watched. The bounds check also
// covers the initial index of -1, when no ad has been started.
void CarSelectionPanelController::OnPurchaseAdFinished() {
    const auto& order = store_->CarsDisplayOrder();
    if (adCarIndex_ < 0 || adCarIndex_ >= static_cast<int>(order.size()) || !order[static_cast<std::size_t>(adCarIndex_)]) {
        return;
    }
    const StoreCarData& car = *order[static_cast<std::size_t>(adCarIndex_)];
    adPurchases_->FinishAdForItem(car.ID);
    float price = 0.0f;
    if (!car.TryGetPrice(CurrencyType::Ad, price)) return;
    // With a price of 3 and a count of 2 after this ad, 3 > 2 holds and only the displayed
    // progress changes. At a count of 3 the test fails and the purchase goes on. The display is
    // refreshed only if this car is still the selected one.
    if (price > static_cast<float>(adPurchases_->GetAdsWatchedForItem(car.ID))) {
        if (store_->SelectedCar() == &car) UpdateSelectedCarInfo();
        return;
    }
    // Back to the car and slot the ad was for, then the usual checks.
    store_->SelectCar(adCarIndex_);
    // The player may have selected something else meanwhile, and both PurchaseRefusal and
    // FinishCarPurchase work on the current selection.
    cars_->SelectCarSlotWithId(adSlotId_);
    if (const std::string refusal = PurchaseRefusal(); !refusal.empty()) {
        spdlog::warn("Car store: ad purchase of '{}' kept for later: {}", car.ID, refusal);
        return;
    }
    auto batch = data_->Batch();
    FinishCarPurchase(car, {core::rewards::PurchaseType::Specific, core::rewards::RewardSource::None,
                            core::rewards::RewardSource::None, adPurchases_->AdCurrency(), false});
    // Reset only after the purchase: a refusal above returns first, so the watched ads still count
    // towards a later attempt.
    adPurchases_->ResetAdsForItem(car.ID);
}

// Expects payment and checks to be done already and car.Config to be set. The car is assigned
// before the slot is equipped, and the info is refreshed after that so that it shows the new
// ownership. Leaving the panel comes last.
void CarSelectionPanelController::FinishCarPurchase(const StoreCarData& car, const core::rewards::PurchaseInfo& info) {
    AnalyticsService::SendCarUnlock(car.ID, info.ToString());
    AnalyticsService::SendGarage(WindowInteraction::Action);
    cars_->AssignCarToSelectedSlot(store_->GetCarIndex(*car.Config), car.Config, true);
    cars_->EquipSelectedCarSlot();
    UpdateSelectedCarInfo();
    uiEventBus_->GoBack();
}

}  // namespace menu::carstore
