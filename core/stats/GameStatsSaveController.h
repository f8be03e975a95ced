#pragma once

#include <memory>

#include "core/Data.h"
#include "core/stats/GameStatsModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::stats {

// Loads "GameStats" into the model when created; writes it and flushes on every change.
class GameStatsSaveController : public engine::di::IDisposable {
public:
    static constexpr std::string_view kKey = "GameStats";

    GameStatsSaveController(std::shared_ptr<GameStatsModel> model, std::shared_ptr<Data> data);
    void Dispose() override { updated_.Disconnect(); }

private:
    std::shared_ptr<GameStatsModel> model_;
    std::shared_ptr<Data> data_;
    engine::Connection updated_;
};

}  // namespace core::stats
