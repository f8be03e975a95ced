/*
 * Builds a Mine arena bot around the base model for a car, or returns null when the base gives no
 * model.
 */
#include "modes/minearena/MineArenaBotFactory.h"

#include "modes/minearena/MineArenaBot.h"

namespace modes::minearena {

std::shared_ptr<gameplay::bots::Bot> MineArenaBotFactory::Create(const gameplay::bots::BotCarConfig* car) {
    std::optional<gameplay::bots::BotModel> model = CreateBaseBotModel(car);
    if (!model) return nullptr;
    return std::make_shared<MineArenaBot>(std::move(*model), arena_, config_, random_);
}

}  // namespace modes::minearena
