#pragma once

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/match/GameModeModel.h"

namespace gameplay::match {

// Makes the scene's mode configuration the current mode as soon as it is built, so all
// that is built later reads it, and reports the game start when the scene initializes.
// The menu registers one with its own mode configuration, so every menu load counts too.
class GameModeUpdateController : public core::scopes::IController, public engine::di::IInitializable {
public:
    GameModeUpdateController(std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<GameModeModel> model,
                             std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents)
        : questEvents_(std::move(questEvents)) {
        model->UpdateGameMode(std::move(config));
    }
    void Initialize() override {
        if (questEvents_) questEvents_->GameStarted();
    }

private:
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_;
};

}  // namespace gameplay::match
