/*
 * Stores how a match ended; GameOver fills in the result and the analytic value before raising
 * either event, so a handler of the finish status already reads both.
 */
#include "core/state/MatchResultModel.h"

namespace core::state {

void MatchResultModel::GameOver(MatchResult result, MatchResultAnalytic analytic) {
    if (result_ != MatchResult::None) return;
    result_ = result;
    resultAnalytic_ = analytic;
    // After a quit or restart the status stays, and only MatchResultChanged is raised.
    if (finishStatus_ == MatchFinishStatus::None) {
        finishStatus_ = MatchFinishStatus::Finished;
        MatchFinishStatusChanged(finishStatus_);
    }
    MatchResultChanged(result_);
}

void MatchResultModel::ChangeFinishStatus(MatchFinishStatus status) {
    if (finishStatus_ != MatchFinishStatus::None) return;
    finishStatus_ = status;
    MatchFinishStatusChanged(finishStatus_);
}

}  // namespace core::state
