/*
 * Puts the static analytics functions behind the IMatchAnalytics interface, so code that reports
 * match events can depend on an object that is replaceable, for instance in tests.
 */
#pragma once

#include "gameplay/match/IMatchAnalytics.h"

namespace gameplay::match {

// Forwards to the analytics catalogue (services::analytics::AnalyticsService).
class CatalogueMatchAnalytics final : public IMatchAnalytics {
public:
    void SendLevelFinish(std::string_view modeId, int gamesStarted, core::state::MatchResultAnalytic result,
                         float realPlayTimeSeconds, int progressPercent, int revives) override;
    void SendLevelPlaytime(std::string_view modeId) override;
};

}  // namespace gameplay::match
