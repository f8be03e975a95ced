#pragma once

#include "core/state/StateEnums.h"
#include "engine/events/Event.h"

namespace core::state {

// The result of one match scene and how it was left. The first game over wins, and the
// finish status changes at most once per match.
class MatchResultModel {
public:
    // The multipliers come from the remote values "currency_win_multiplier" and
    // "currency_defeat_multiplier" (1 when not set), read once by whoever builds the model.
    explicit MatchResultModel(float winRewardMultiplier = 1.0f, float defeatRewardMultiplier = 1.0f)
        : winRewardMultiplier_(winRewardMultiplier), defeatRewardMultiplier_(defeatRewardMultiplier) {}

    engine::Event<MatchResult> MatchResultChanged;
    engine::Event<MatchFinishStatus> MatchFinishStatusChanged;

    MatchResult Result() const { return result_; }
    MatchFinishStatus FinishStatus() const { return finishStatus_; }
    MatchResultAnalytic ResultAnalytic() const { return resultAnalytic_; }
    float WinRewardMultiplier() const { return winRewardMultiplier_; }
    float DefeatRewardMultiplier() const { return defeatRewardMultiplier_; }

    // Ignored once a result is set. Marks the match Finished unless it was already left.
    void GameOver(MatchResult result, MatchResultAnalytic analytic);
    void MatchFinishRestart() { ChangeFinishStatus(MatchFinishStatus::Restarted); }
    void MatchFinishQuit() { ChangeFinishStatus(MatchFinishStatus::ClosedToMenu); }
    // Only while the status is still None.
    void ChangeFinishStatus(MatchFinishStatus status);

private:
    MatchResult result_ = MatchResult::None;
    MatchFinishStatus finishStatus_ = MatchFinishStatus::None;
    MatchResultAnalytic resultAnalytic_ = MatchResultAnalytic::Leave;
    float winRewardMultiplier_;
    float defeatRewardMultiplier_;
};

}  // namespace core::state
