#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency/CurrencyModel.h"
#include "core/participants/PlayersModel.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"

#include "gameplay/match/IMatchEndState.h"

namespace gameplay::match {

// Logs one line when the match reaches its results: the result, each car's elimination
// (simulated seconds since the scene began, cause), how many simulated seconds ran per wall
// second and a hash of the end state (result, reward, frame count, every car's pose and
// velocities and whether it lives, and the mode's own state when it has an IMatchEndState).
// Same seed and input, same hash.
class MatchEndReporter : public engine::di::IDisposable {
public:
    MatchEndReporter(std::shared_ptr<core::state::MatchStateModel> matchState,
                     std::shared_ptr<core::state::MatchResultModel> matchResult,
                     std::shared_ptr<core::participants::PlayersModel> players,
                     std::shared_ptr<core::currency::CurrencyModel> currency, std::shared_ptr<engine::Clock> clock,
                     std::shared_ptr<const IMatchEndState> modeState = nullptr);
    ~MatchEndReporter() override { Dispose(); }

    void Dispose() override {
        stateChanged_.Disconnect();
        died_.Disconnect();
    }

    bool Reported() const { return reported_; }
    std::uint64_t EndStateHash() const { return hash_; }
    // The hash of the match as it stands now.
    std::uint64_t ComputeHash() const;

private:
    void Report();

    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<core::state::MatchResultModel> matchResult_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<core::currency::CurrencyModel> currency_;
    std::shared_ptr<engine::Clock> clock_;
    std::shared_ptr<const IMatchEndState> modeState_;
    engine::Connection stateChanged_;
    engine::Connection died_;
    std::string eliminations_;
    std::chrono::steady_clock::time_point wallStart_;
    double simulatedStart_;
    std::uint64_t hash_ = 0;
    bool reported_ = false;
};

}  // namespace gameplay::match
