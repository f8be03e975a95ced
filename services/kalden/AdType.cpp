/*
 * Maps ad kinds and analytics providers to fixed names; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "services/kalden/AdType.h"

#include "services/kalden/AnalyticsProviderType.h"

namespace kalden {

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
        case AdType::Banner: return "Banner";
        case AdType::AppOpen: return "AppOpen";
    }
    // Reached by a value that is not exactly one member, such as 6, the combined bits of
    // Interstitial (2) and Rewarded (4).
    return "Unknown";
}

std::string_view AnalyticsProviderTypeName(AnalyticsProviderType type) {
    switch (type) {
        case AnalyticsProviderType::None: return "None";
        case AnalyticsProviderType::AppMetrica: return "AppMetrica";
        case AnalyticsProviderType::Facebook: return "Facebook";
        case AnalyticsProviderType::Firebase: return "Firebase";
        case AnalyticsProviderType::Tenjin: return "Tenjin";
    }
    return "Unknown";
}

}  // namespace kalden
