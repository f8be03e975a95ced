/*
 * Restores the counters first and subscribes afterwards; from then on a change to a single counter
 * writes the whole record.
 */
#include "core/stats/GameStatsSaveController.h"

namespace core::stats {

GameStatsSaveController::GameStatsSaveController(std::shared_ptr<GameStatsModel> model, std::shared_ptr<Data> data)
    : model_(std::move(model)), data_(std::move(data)) {
    model_->LoadData(data_->GetObject(kKey, GameStatsRecord{}));
    updated_ = model_->DataUpdated.Connect([this] {
        data_->SetObject(kKey, model_->Record());
        data_->Save();
    });
}

}  // namespace core::stats
