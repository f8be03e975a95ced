/*
 * Passes match starts on to the static ad and analytics classes; counting and reporting are
 * separate calls, and neither triggers the other.
 */
#include "services/ads/AdsMatchStartReporter.h"

#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardAd.h"
#include "services/analytics/AnalyticsService.h"

namespace services::ads {

void AdsMatchStartReporter::AddPlayedGame() {
    InterstitialAd::AddPlayedGame();
    RewardAd::AddPlayedGame();
}

void AdsMatchStartReporter::SendLevelStart(std::string_view modeId, int gamesStarted) {
    services::analytics::AnalyticsService::SendLevelStart(modeId, gamesStarted);
}

}  // namespace services::ads
