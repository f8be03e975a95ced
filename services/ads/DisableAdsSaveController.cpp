/*
 * Ties the saved no-ads flag to the run's state: read once at construction, written on each later
 * grant.
 */
#include "services/ads/DisableAdsSaveController.h"

#include "services/ads/DisableAdsService.h"

namespace services::ads {

DisableAdsSaveController::DisableAdsSaveController(std::shared_ptr<core::Data> data) : data_(std::move(data)) {
    if (data_ && data_->GetBool(DisableAdsService::kSaveKey, false)) DisableAdsService::DisableAds();
    // Connected after the restore, so restoring does not write the same flag back.
    disabled_ = DisableAdsService::AdsDisabled.Connect([this] {
        if (!data_) return;
        data_->SetBool(DisableAdsService::kSaveKey, true);
        data_->Save();
    });
}

}  // namespace services::ads
