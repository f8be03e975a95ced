#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "gameplay/match/BaseGameModeConfig.h"

namespace gameplay::match {

// The mode being played (the catalogue keeps it across scenes; the match sets it).
class GameModeModel {
public:
    engine::Event<const std::shared_ptr<BaseGameModeConfig>&> GameModeChanged;

    const std::shared_ptr<BaseGameModeConfig>& GameModeConfig() const { return config_; }
    void SetGameModeConfig(std::shared_ptr<BaseGameModeConfig> config) {
        config_ = std::move(config);
        GameModeChanged(config_);
    }

private:
    std::shared_ptr<BaseGameModeConfig> config_;
};

}  // namespace gameplay::match
