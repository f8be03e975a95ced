/*
 * Turns each claim request into a call on the model that owns the item's kind. The constructor
 * subscribes to the event of RewardsModel, Handle picks a branch by the item's dynamic type, and
 * GrantCar checks a car before placing it and then announces the unlock. Currency, lootbox and
 * no-ads grants are skipped silently when their model is null.
 */
#include "core/rewards/RewardsController.h"

#include <spdlog/spdlog.h>

namespace core::rewards {

RewardsController::RewardsController(std::shared_ptr<RewardsModel> rewards,
                                     std::shared_ptr<currency::CurrencyModel> currency,
                                     std::shared_ptr<ICarRewardReceiver> cars,
                                     std::shared_ptr<menuservices::CarStoreModel> carStore,
                                     std::shared_ptr<progressionservices::LootboxInventoryModel> lootboxes,
                                     std::shared_ptr<menuservices::DisableAdsService> disableAds)
    : rewards_(std::move(rewards)),
      currency_(std::move(currency)),
      cars_(std::move(cars)),
      carStore_(std::move(carStore)),
      lootboxes_(std::move(lootboxes)),
      disableAds_(std::move(disableAds)) {
    // rewards_ is dereferenced here, so it must not be null. The lambda holds a raw this, so the
    // connection must not outlive the controller; Dispose ends it.
    request_ = rewards_->ClaimRewardRequest.Connect(
        [this](const std::shared_ptr<const ClaimableItemConfig>& item, const PurchaseInfo& info, bool notify,
               bool carSpecialSlot, bool wasPurchased, bool claimIfDuplicate) {
            Handle(item, info, notify, carSpecialSlot, wasPurchased, claimIfDuplicate);
        });
}

void RewardsController::Handle(const std::shared_ptr<const ClaimableItemConfig>& item, const PurchaseInfo& info,
                               bool notify, bool carSpecialSlot, bool wasPurchased, bool claimIfDuplicate) {
    if (!item) return;
    if (const auto* currencyItem = dynamic_cast<const ClaimableItemCurrencyConfig*>(item.get())) {
        // An item without a currency config is still passed on, with the type None.
        const config::CurrencyType type =
            currencyItem->CurrencyConfig ? currencyItem->CurrencyConfig->Type : config::CurrencyType::None;
        if (currency_) currency_->AddCurrency(type, currencyItem->CurrencyAmount, notify);
    } else if (const auto* carItem = dynamic_cast<const ClaimableItemCarConfig*>(item.get())) {
        GrantCar(*carItem, info, carSpecialSlot, wasPurchased, claimIfDuplicate);
    } else if (auto lootbox = std::dynamic_pointer_cast<const progressionservices::LootboxConfig>(item)) {
        // DonateLootboxConfig derives from LootboxConfig and so lands here too. The pointer cast
        // shares ownership, which the inventory needs because it keeps the lootbox in its list.
        if (lootboxes_) lootboxes_->OpenLootboxOneTime(std::move(lootbox), info.AdditionalRewardSource, info);
    } else if (dynamic_cast<const ClaimableItemDisableAdsConfig*>(item.get())) {
        if (disableAds_) disableAds_->DisableAds();
    }
}

void RewardsController::GrantCar(const ClaimableItemCarConfig& item, const PurchaseInfo& info, bool carSpecialSlot,
                                 bool wasPurchased, bool claimIfDuplicate) {
    const std::shared_ptr<const config::CarConfig>& car = item.CarConfig;
    if (!car) {
        spdlog::error("Rewards: car item \"{}\" names no car; nothing granted", item.ID);
        return;
    }
    if (!cars_) {
        spdlog::error("Rewards: no garage to receive car {}; nothing granted", car->ID);
        return;
    }
    // The duplicate test asks the garage alone, so a car still waiting in the inventory does not
    // count as held. A refused duplicate leaves before the log line and CarUnlocked, so it reports
    // no unlock.
    if (!claimIfDuplicate && cars_->HoldsCar(*car)) return;
    if (carSpecialSlot) {
        cars_->CreateSpecialSlotForCar(car, wasPurchased);
    } else if (lootboxes_) {
        // Without a car store the index is -1, the same value the inventory uses for an unlisted
        // car.
        lootboxes_->AddCar(carStore_ ? carStore_->GetCarIndex(*car) : -1, car);
    }
    const std::string unlockType = info.ToString();
    spdlog::info("[Analytics] car_unlock car_name={} unlock_type={}", car->ID, unlockType);
    // Raised after the slot or inventory call, so a listener runs when that call has already
    // returned.
    CarUnlocked(car->ID, unlockType);
}

}  // namespace core::rewards
