#pragma once

#include <string_view>

#include "core/state/StateEnums.h"

namespace gameplay::match {

// The match's analytics events, sent through the game's event catalogue.
class IMatchAnalytics {
public:
    virtual ~IMatchAnalytics() = default;
    virtual void SendLevelFinish(std::string_view modeId, int gamesStarted, core::state::MatchResultAnalytic result,
                                 float realPlayTimeSeconds, int progressPercent, int revives) = 0;
    virtual void SendLevelPlaytime(std::string_view modeId) = 0;
};

}  // namespace gameplay::match
