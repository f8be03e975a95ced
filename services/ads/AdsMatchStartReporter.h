#pragma once

#include "core/state/IMatchStartReporter.h"

namespace services::ads {

// A started match counts for both pacing counters and sends "level_start".
class AdsMatchStartReporter final : public core::state::IMatchStartReporter {
public:
    void AddPlayedGame() override;
    void SendLevelStart(std::string_view modeId, int gamesStarted) override;
};

}  // namespace services::ads
