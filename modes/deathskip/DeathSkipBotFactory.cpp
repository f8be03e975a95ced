/*
 * Turns a base bot model into a Death skip bot, or returns null when no base model could be made.
 */
#include "modes/deathskip/DeathSkipBotFactory.h"

#include "modes/deathskip/DeathSkipBot.h"

namespace modes::deathskip {

std::shared_ptr<gameplay::bots::Bot> DeathSkipBotFactory::Create(const gameplay::bots::BotCarConfig* car) {
    std::optional<gameplay::bots::BotModel> model = CreateBaseBotModel(car);
    if (!model) return nullptr;
    // Taken before the model is moved away, because the bot receives both.
    std::shared_ptr<gameplay::input::InputProviderModel> input = model->InputModel;
    return std::make_shared<DeathSkipBot>(std::move(*model), std::move(input), skip_, config_, timers_, random_);
}

}  // namespace modes::deathskip
