/*
 * Supplies the bots of a Death skip match, giving each one the same bar model, settings, timer
 * factory and random source. The base factory goes to the parent class.
 */
#pragma once

#include <memory>

#include "core/timers/TimerFactory.h"
#include "gameplay/bots/BaseBotFactory.h"
#include "modes/deathskip/DeathSkipGameModeConfig.h"
#include "modes/deathskip/DeathSkipModel.h"

namespace modes::deathskip {

class DeathSkipBotFactory final : public gameplay::bots::BotFactory {
public:
    DeathSkipBotFactory(std::shared_ptr<gameplay::bots::BaseBotFactory> base, std::shared_ptr<DeathSkipModel> skip,
                        std::shared_ptr<const DeathSkipGameModeConfig> config,
                        std::shared_ptr<core::timers::TimerFactory> timers, core::utilities::RandomSource& random)
        : BotFactory(std::move(base)),
          skip_(std::move(skip)),
          config_(std::move(config)),
          timers_(std::move(timers)),
          random_(random) {}

    // Returns null if no base model comes back for car; a null car is passed on unchanged.
    std::shared_ptr<gameplay::bots::Bot> Create(const gameplay::bots::BotCarConfig* car = nullptr) override;

private:
    std::shared_ptr<DeathSkipModel> skip_;
    std::shared_ptr<const DeathSkipGameModeConfig> config_;
    std::shared_ptr<core::timers::TimerFactory> timers_;
    // Held by reference and passed on to each bot's brain, so it must outlive the factory and its
    // bots.
    core::utilities::RandomSource& random_;
};

}  // namespace modes::deathskip
