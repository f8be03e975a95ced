#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Data.h"
#include "core/currency/CurrencyModel.h"
#include "core/rewards/PurchaseInfo.h"
#include "engine/events/Connection.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "menu/carstore/CarSelectionPanelView.h"
#include "menu/carstore/CarStoreModel.h"
#include "menu/common/MainMenuAdEventBus.h"
#include "menu/common/MainMenuEventBus.h"
#include "progression/ads/AdPurchaseModel.h"
#include "ui/screens/BasePanelController.h"

namespace menu::carstore {

// The car store: buys the selected car into the garage's selected slot and equips it, with
// currency or watched ads. Before anything is spent the slot must be unlocked and empty and
// the car not an owned one-per-player car; otherwise the purchase is refused. An ad-paid car
// goes to the car and slot captured when the ad was shown.
class CarSelectionPanelController final : public ui::screens::BasePanelController<ui::screens::UIScreen> {
public:
    static constexpr const char* kAdPlacement = "menu_car_shop";
    using LanguageSource = std::function<core::sdk::LanguageType()>;

    CarSelectionPanelController(std::shared_ptr<CarSelectionPanelView> view, std::shared_ptr<CarStoreModel> store,
                                std::shared_ptr<gameplay::cars::CarSelectionModel> cars,
                                std::shared_ptr<core::currency::CurrencyModel> currency,
                                std::shared_ptr<common::MainMenuAdEventBus> adEvents,
                                std::shared_ptr<common::MainMenuEventBus> uiEventBus,
                                std::shared_ptr<progression::ads::AdPurchaseModel> adPurchases,
                                std::shared_ptr<core::Data> data, LanguageSource language);

    CarSelectionPanelView& StoreView() const { return *view_; }
    void SelectCar(int id);
    // Why a purchase of the selected car into the selected slot is refused; empty when allowed.
    std::string PurchaseRefusal() const;
    void OnPurchaseAdFinished();

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    bool IsOwned(const StoreCarData& car) const;
    void UpdateSelectedCarInfo();
    void PurchaseButtonOnClick(ui::purchase::PurchaseButton& button);
    void FinishCarPurchase(const StoreCarData& car, const core::rewards::PurchaseInfo& info);
    core::sdk::LanguageType Language() const { return language_ ? language_() : core::sdk::LanguageType::English; }

    std::shared_ptr<CarSelectionPanelView> view_;
    std::shared_ptr<CarStoreModel> store_;
    std::shared_ptr<gameplay::cars::CarSelectionModel> cars_;
    std::shared_ptr<core::currency::CurrencyModel> currency_;
    std::shared_ptr<common::MainMenuAdEventBus> adEvents_;
    std::shared_ptr<common::MainMenuEventBus> uiEventBus_;
    std::shared_ptr<progression::ads::AdPurchaseModel> adPurchases_;
    std::shared_ptr<core::Data> data_;
    LanguageSource language_;
    // The car (display index) and slot an ad is being watched for.
    int adCarIndex_ = -1;
    std::string adSlotId_;
    engine::ConnectionList subscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace menu::carstore
