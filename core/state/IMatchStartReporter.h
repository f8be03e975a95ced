#pragma once

#include <string_view>

namespace core::state {

// Who hears that a match started: ad pacing counts played games, analytics the level start.
// The ads and analytics services implement it; NullMatchStartReporter stands in until then.
class IMatchStartReporter {
public:
    virtual ~IMatchStartReporter() = default;
    // Every StartGame: one played game for interstitial and for rewarded ad pacing.
    virtual void AddPlayedGame() = 0;
    // Once per match scene, with the mode id and the new games-started total.
    virtual void SendLevelStart(std::string_view modeId, int gamesStarted) = 0;
};

class NullMatchStartReporter final : public IMatchStartReporter {
public:
    void AddPlayedGame() override {}
    void SendLevelStart(std::string_view /*modeId*/, int /*gamesStarted*/) override {}
};

}  // namespace core::state
