/*
 * Passes the level finish and playtime reports to the static AnalyticsService functions, with the
 * arguments unchanged and in the same order. No state is kept, and nothing is checked, filtered or
 * deduplicated on the way, so each call here makes one call there.
 */
#include "gameplay/match/CatalogueMatchAnalytics.h"

#include "services/analytics/AnalyticsService.h"

namespace gameplay::match {

void CatalogueMatchAnalytics::SendLevelFinish(std::string_view modeId, int gamesStarted,
                                              core::state::MatchResultAnalytic result, float realPlayTimeSeconds,
                                              int progressPercent, int revives) {
    services::analytics::AnalyticsService::SendLevelFinish(modeId, gamesStarted, result, realPlayTimeSeconds,
                                                           progressPercent, revives);
}

void CatalogueMatchAnalytics::SendLevelPlaytime(std::string_view modeId) {
    services::analytics::AnalyticsService::SendLevelPlaytime(modeId);
}

}  // namespace gameplay::match
