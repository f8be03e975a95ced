/*
 * Turns claims into ClaimRewardRequest events, setting the flags that suit each kind of claim; a
 * random claim first draws its item by weight. The only state kept is the random source.
 */
#include "core/rewards/RewardsModel.h"

namespace core::rewards {

RewardsModel::RewardsModel(std::shared_ptr<utilities::RandomSource> random) : random_(std::move(random)) {
    // A null source is replaced, so ClaimRandomReward can dereference random_ without a check.
    if (!random_) random_ = std::make_shared<utilities::RandomSource>();
}

void RewardsModel::ClaimReward(const std::shared_ptr<const ClaimableItemConfig>& item, const PurchaseInfo& info,
                               bool wasPurchased, bool carSpecialSlot, bool claimIfDuplicate) {
    // The event takes carSpecialSlot before wasPurchased, the reverse of this method's parameters.
    // Both are bool, so a swap would still compile.
    ClaimRewardRequest(item, info, true, carSpecialSlot, wasPurchased, claimIfDuplicate);
}

std::shared_ptr<const ClaimableItemConfig> RewardsModel::ClaimRandomReward(const RandomElementsConfig& config,
                                                                           const PurchaseInfo& info, int& selectedId) {
    using Entry = utilities::RandomChanceConfig<std::shared_ptr<const ClaimableItemConfig>>;
    const Entry* picked = utilities::MathService::GetRandomElement(std::span<const Entry>(config.Configs), *random_,
                                                                   selectedId);
    if (!picked) return nullptr;
    // With carSpecialSlot false a car goes to the inventory, and with claimIfDuplicate true the
    // garage is not asked whether it holds one.
    ClaimRewardRequest(picked->Config, info, false, false, false, true);
    return picked->Config;
}

void RewardsModel::ClaimPurchasedPack(const menuservices::DonatePackConfig& pack, const PurchaseInfo& info,
                                      bool claimIfDuplicate) {
    for (const auto& item : pack.ItemPanel.Items) ClaimRewardRequest(item, info, true, true, true, claimIfDuplicate);
}

}  // namespace core::rewards
