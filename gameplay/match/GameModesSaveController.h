#pragma once

#include <memory>

#include "core/Data.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/match/GameModeModel.h"

namespace gameplay::match {

// Writes "GameMode_<id>" = true and flushes when the player unlocks a mode.
class GameModesSaveController : public engine::di::IDisposable {
public:
    GameModesSaveController(std::shared_ptr<GameModeModel> model, std::shared_ptr<core::Data> data);
    void Dispose() override { unlocked_.Disconnect(); }

private:
    std::shared_ptr<GameModeModel> model_;
    std::shared_ptr<core::Data> data_;
    engine::Connection unlocked_;
};

}  // namespace gameplay::match
