#pragma once

#include <memory>

#include "gameplay/abilities/CarJumpController.h"
#include "gameplay/bots/Bot.h"
#include "modes/deathskip/DeathSkipBotBrain.h"

namespace modes::deathskip {

// A Death skip bot: its brain wanders near where it is and fires the jump input when the
// bar comes at it; its jump controller, with BotJumpConfig, makes the hop.
class DeathSkipBot final : public gameplay::bots::Bot {
public:
    DeathSkipBot(gameplay::bots::BotModel model, std::shared_ptr<gameplay::input::InputProviderModel> input,
                 std::shared_ptr<DeathSkipModel> skip, std::shared_ptr<const DeathSkipGameModeConfig> config,
                 std::shared_ptr<core::timers::TimerFactory> timers, core::utilities::RandomSource& random);

    void Tick() override;
    void Dispose() override;

    const gameplay::abilities::CarJumpController* JumpController() const { return jump_.get(); }

private:
    std::shared_ptr<DeathSkipModel> skip_;
    std::shared_ptr<const DeathSkipGameModeConfig> config_;
    std::shared_ptr<core::timers::TimerFactory> timers_;
    std::unique_ptr<gameplay::abilities::CarJumpController> jump_;
    std::unique_ptr<DeathSkipBotBrain> brain_;
};

}  // namespace modes::deathskip
