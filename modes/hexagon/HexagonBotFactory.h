/*
 * Declares the bot factory for this mode, which wraps the base factory and holds what each new bot
 * needs besides its car.
 */
#pragma once

#include <memory>

#include "core/timers/TimerFactory.h"
#include "gameplay/bots/BaseBotFactory.h"
#include "modes/hexagon/HexagonGameModeConfig.h"
#include "modes/hexagon/HexagonLevelView.h"
#include "modes/hexagon/HexagonModel.h"

namespace modes::hexagon {

class HexagonBotFactory final : public gameplay::bots::BotFactory {
public:
    HexagonBotFactory(std::shared_ptr<gameplay::bots::BaseBotFactory> base, std::shared_ptr<HexagonModel> model,
                      HexagonLevelView& level, std::shared_ptr<const HexagonGameModeConfig> config,
                      core::timers::TimerFactory& timers)
        : BotFactory(std::move(base)), model_(std::move(model)), level_(&level), config_(std::move(config)), timers_(&timers) {}

    std::shared_ptr<gameplay::bots::Bot> Create(const gameplay::bots::BotCarConfig* car = nullptr) override;

private:
    std::shared_ptr<HexagonModel> model_;
    // The level and the timer factory are not owned and must outlive this factory, while the model
    // and settings are kept alive by shared pointers.
    HexagonLevelView* level_;
    std::shared_ptr<const HexagonGameModeConfig> config_;
    core::timers::TimerFactory* timers_;
};

}  // namespace modes::hexagon
