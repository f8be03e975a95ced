/*
 * Joins a bot to a brain that decides and a jump controller that acts. The brain runs on its own
 * timer and events and asks for a jump by raising the bot's jump input. The jump controller works
 * from the input model handed to the constructor and is ticked after the base bot.
 */
#include "modes/deathskip/DeathSkipBot.h"

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"

namespace modes::deathskip {

DeathSkipBot::DeathSkipBot(gameplay::bots::BotModel model, std::shared_ptr<gameplay::input::InputProviderModel> input,
                           std::shared_ptr<DeathSkipModel> skip, std::shared_ptr<const DeathSkipGameModeConfig> config,
                           std::shared_ptr<core::timers::TimerFactory> timers, core::utilities::RandomSource& random)
    : Bot(std::move(model)), skip_(std::move(skip)), config_(std::move(config)), timers_(std::move(timers)) {
    gameplay::bots::BotView* view = View();
    // Without a built car jump_ stays null, which Tick and Dispose test for; the brain is created
    // either way.
    if (view && view->CarView && view->CarView->IsBuilt()) {
        jump_ = std::make_unique<gameplay::abilities::CarJumpController>(*view->CarView, config_->BotJumpConfig, input,
                                                                         *timers_);
    }
    brain_ = std::make_unique<DeathSkipBotBrain>(
        InputController().Steering(), *skip_, *config_, *timers_, random,
        [this] {
            // Filled afresh at each decision; with no built car the brain gets a default Car.
            DeathSkipBotBrain::Car car;
            gameplay::bots::BotView* own = View();
            if (own && own->CarView && own->CarView->IsBuilt()) {
                car.position = own->CarView->Position();
                car.velocity = own->CarView->World().LinearVelocity(own->CarView->Body());
            }
            return car;
        },
        [this] {
            // The brain's timer can fire after the bot has died, so the request is dropped here.
            if (IsAlive()) InputModel().TriggerJumpInput();
        });
}

void DeathSkipBot::Tick() {
    Bot::Tick();
    if (jump_ && Active()) jump_->Tick();
}

void DeathSkipBot::Dispose() {
    Bot::Dispose();
    brain_->Dispose();
    if (jump_) jump_->Dispose();
}

}  // namespace modes::deathskip
