#pragma once

#include <memory>

#include "core/currency/CurrencyModel.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/participants/PlayersModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchResultModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/match/BaseGameModeConfig.h"

namespace gameplay::match {

// Pays the match's currency when its result is known: the whole MaximumCurrencyReward on a
// victory, the share of bots eliminated on a defeat (0 without bots), times the remote
// win or defeat multiplier.
class MatchRewardController : public core::scopes::IController, public engine::di::IDisposable {
public:
    MatchRewardController(std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::state::MatchResultModel> matchResult,
                          std::shared_ptr<core::participants::PlayersModel> players,
                          std::shared_ptr<core::currency::CurrencyModel> currency,
                          std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents);
    ~MatchRewardController() override { Dispose(); }

    void Dispose() override { resultChanged_.Disconnect(); }

    // The defeat share before multipliers: Max / bots × bots eliminated, truncated.
    static float DefeatAmount(float maximumReward, int botCount, int aliveCount);

protected:
    virtual void GetRewards(core::state::MatchResult result);
    float Multiplier(core::state::MatchResult result) const;

    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::state::MatchResultModel> matchResult_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<core::currency::CurrencyModel> currency_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_;

private:
    engine::Connection resultChanged_;
};

}  // namespace gameplay::match
