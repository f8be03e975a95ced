#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/match/GameModeModel.h"

namespace gameplay::match {

// Makes the match's configuration the current mode when the match starts.
class GameModeUpdateController : public core::scopes::IController, public engine::di::IInitializable {
public:
    GameModeUpdateController(std::shared_ptr<GameModeModel> model, std::shared_ptr<BaseGameModeConfig> config)
        : model_(std::move(model)), config_(std::move(config)) {}
    void Initialize() override { model_->SetGameModeConfig(config_); }

private:
    std::shared_ptr<GameModeModel> model_;
    std::shared_ptr<BaseGameModeConfig> config_;
};

}  // namespace gameplay::match
