#pragma once

#include <memory>

#include "core/menuservices/DonateStoreModel.h"
#include "core/rewards/ClaimableItemConfig.h"
#include "core/rewards/PurchaseInfo.h"
#include "core/rewards/RandomElementsConfig.h"
#include "core/utilities/RandomSource.h"
#include "engine/events/Event.h"

namespace core::rewards {

// The one request hub of every grant of a claimable item; RewardsController hands each
// request to the model that owns the item's kind. The grant is complete when a call returns.
class RewardsModel {
public:
    explicit RewardsModel(std::shared_ptr<utilities::RandomSource> random);

    // item, purchase, notifyCurrencyUpdate, carSpecialSlot, wasPurchased, claimIfDuplicate.
    engine::Event<const std::shared_ptr<const ClaimableItemConfig>&, const PurchaseInfo&, bool, bool, bool, bool>
        ClaimRewardRequest;

    void ClaimReward(const std::shared_ptr<const ClaimableItemConfig>& item, const PurchaseInfo& info, bool wasPurchased,
                     bool carSpecialSlot, bool claimIfDuplicate);
    // Picks one item by weight and grants it (currency silently; duplicates allowed); still
    // picks without a listener. An empty list picks and grants nothing: null and -1.
    std::shared_ptr<const ClaimableItemConfig> ClaimRandomReward(const RandomElementsConfig& config,
                                                                 const PurchaseInfo& info, int& selectedId);
    // Every item of the pack's panel, in order, as purchased items into special slots.
    void ClaimPurchasedPack(const menuservices::DonatePackConfig& pack, const PurchaseInfo& info, bool claimIfDuplicate);

private:
    std::shared_ptr<utilities::RandomSource> random_;
};

}  // namespace core::rewards
