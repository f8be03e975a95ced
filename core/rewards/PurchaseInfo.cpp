#include "core/rewards/PurchaseInfo.h"

namespace core::rewards {

std::string PurchaseInfo::ToString() const noexcept {
    try {
        std::string text(ToAnalyticString(PurchaseType));
        if (RewardSource != rewards::RewardSource::None) {
            text += '_';
            text += ToAnalyticString(RewardSource);
        }
        if (IsFree) return text + "_free";
        if (PurchaseCurrency) text += "_" + PurchaseCurrency->AnalyticsID;
        return text;
    } catch (...) {
        // Only an allocation failure gets here; an analytics text is not worth a grant.
        return {};
    }
}

}  // namespace core::rewards
