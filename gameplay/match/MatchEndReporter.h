#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "core/currency/CurrencyModel.h"
#include "core/modeservices/ModeStateHash.h"
#include "core/participants/PlayersModel.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"

namespace gameplay::match {

// Logs one line when the match reaches its results: the result, a hash of the end state
// (result, reward, frame, every car's pose and velocities and the mode's own state when it
// gives one) and how many simulated seconds ran per wall second. Same seed and input, same
// hash.
class MatchEndReporter : public engine::di::IDisposable {
public:
    MatchEndReporter(std::shared_ptr<core::state::MatchStateModel> matchState,
                     std::shared_ptr<core::state::MatchResultModel> matchResult,
                     std::shared_ptr<core::participants::PlayersModel> players,
                     std::shared_ptr<core::currency::CurrencyModel> currency, std::shared_ptr<engine::Clock> clock,
                     std::shared_ptr<const core::modeservices::IModeStateHash> modeState = nullptr);
    ~MatchEndReporter() override { Dispose(); }

    void Dispose() override { stateChanged_.Disconnect(); }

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
    std::shared_ptr<const core::modeservices::IModeStateHash> modeState_;
    engine::Connection stateChanged_;
    std::chrono::steady_clock::time_point wallStart_;
    double simulatedStart_;
    std::uint64_t hash_ = 0;
    bool reported_ = false;
};

}  // namespace gameplay::match
