#pragma once

#include <algorithm>
#include <limits>

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"

namespace core::stats {

// The saved form of the statistics, key "GameStats".
struct GameStatsRecord {
    int Wins = 0;
    int Losses = 0;
    int GamesPlayed = 0;
    int GamesStarted = 0;
};
CP_JSON_RECORD(GameStatsRecord, Wins, Losses, GamesPlayed, GamesStarted)

// Wins, losses, finished and started matches for the whole run.
class GameStatsModel {
public:
    engine::Event<> DataUpdated;

    int Wins() const { return record_.Wins; }
    int Losses() const { return record_.Losses; }
    int GamesPlayed() const { return record_.GamesPlayed; }
    int GamesStarted() const { return record_.GamesStarted; }
    // Wins per finished match, 0 before the first.
    float WinRateNormalized() const {
        return record_.GamesPlayed == 0 ? 0.0f : static_cast<float>(record_.Wins) / static_cast<float>(record_.GamesPlayed);
    }

    void AddWins(int count) { Add(record_.Wins, count); }
    void AddLosses(int count) { Add(record_.Losses, count); }
    void AddGamesPlayed(int count) { Add(record_.GamesPlayed, count); }
    void AddGamesStarted(int count) { Add(record_.GamesStarted, count); }

    // Copies the counters without an event.
    void LoadData(const GameStatsRecord& from) { record_ = from; }
    const GameStatsRecord& Record() const { return record_; }

private:
    // Saturates at the int range: a saved counter may already sit at its limit.
    void Add(int& counter, int count) {
        const long long sum = static_cast<long long>(counter) + count;
        counter = static_cast<int>(
            std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        DataUpdated();
    }

    GameStatsRecord record_;
};

}  // namespace core::stats
