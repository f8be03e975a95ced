#pragma once

#include <memory>
#include <string>

#include "core/currency/CurrencyModel.h"
#include "core/menuservices/CarStoreModel.h"
#include "core/menuservices/DisableAdsService.h"
#include "core/progressionservices/LootboxInventoryModel.h"
#include "core/rewards/ICarRewardReceiver.h"
#include "core/rewards/RewardsModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::rewards {

// The one handler of RewardsModel's requests: currency to the currency model, a car to a
// special slot or the inventory, a lootbox to the inventory (opened at once), the no-ads
// item to the ad-removal service. A null item or another kind is ignored.
class RewardsController : public engine::di::IDisposable {
public:
    // `cars` may be null while no garage is installed; car grants are then dropped with an error.
    RewardsController(std::shared_ptr<RewardsModel> rewards, std::shared_ptr<currency::CurrencyModel> currency,
                      std::shared_ptr<ICarRewardReceiver> cars, std::shared_ptr<menuservices::CarStoreModel> carStore,
                      std::shared_ptr<progressionservices::LootboxInventoryModel> lootboxes,
                      std::shared_ptr<menuservices::DisableAdsService> disableAds);
    void Dispose() override { request_.Disconnect(); }

    // The analytics event "car_unlock": "car_name", "unlock_type".
    engine::Event<const std::string&, const std::string&> CarUnlocked;

private:
    void Handle(const std::shared_ptr<const ClaimableItemConfig>& item, const PurchaseInfo& info, bool notify,
                bool carSpecialSlot, bool wasPurchased, bool claimIfDuplicate);
    void GrantCar(const ClaimableItemCarConfig& item, const PurchaseInfo& info, bool carSpecialSlot, bool wasPurchased,
                  bool claimIfDuplicate);

    std::shared_ptr<RewardsModel> rewards_;
    std::shared_ptr<currency::CurrencyModel> currency_;
    std::shared_ptr<ICarRewardReceiver> cars_;
    std::shared_ptr<menuservices::CarStoreModel> carStore_;
    std::shared_ptr<progressionservices::LootboxInventoryModel> lootboxes_;
    std::shared_ptr<menuservices::DisableAdsService> disableAds_;
    engine::Connection request_;
};

}  // namespace core::rewards
