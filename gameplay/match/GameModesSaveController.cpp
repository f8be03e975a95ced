/*
 * Turns each GameModeUnlocked event into a stored flag, under the same key that GameModeModel
 * reads when it is built.
 */
#include "gameplay/match/GameModesSaveController.h"

namespace gameplay::match {

GameModesSaveController::GameModesSaveController(std::shared_ptr<GameModeModel> model, std::shared_ptr<core::Data> data)
    : model_(std::move(model)), data_(std::move(data)) {
    unlocked_ = model_->GameModeUnlocked.Connect([this](const std::string& id) {
        data_->SetBool(GameModeModel::SaveKey(id), true);
        data_->Save();
    });
}

}  // namespace gameplay::match
