/*
 * Builds a Sumo bot around a freshly made base model; when no base model can be made, Create
 * returns null.
 */
#include "modes/sumo/SumoBotFactory.h"

#include "modes/sumo/SumoBot.h"

namespace modes::sumo {

std::shared_ptr<gameplay::bots::Bot> SumoBotFactory::Create(const gameplay::bots::BotCarConfig* car) {
    std::optional<gameplay::bots::BotModel> model = CreateBaseBotModel(car);
    if (!model) return nullptr;
    return std::make_shared<SumoBot>(std::move(*model), players_, sumo_, config_, random_);
}

}  // namespace modes::sumo
