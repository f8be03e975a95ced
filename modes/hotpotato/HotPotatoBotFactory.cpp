/*
 * Creates Hot potato bots from the base bot model of a car, or returns null when there is no
 * model.
 */
#include "modes/hotpotato/HotPotatoBotFactory.h"

#include "modes/hotpotato/HotPotatoBot.h"

namespace modes::hotpotato {

std::shared_ptr<gameplay::bots::Bot> HotPotatoBotFactory::Create(const gameplay::bots::BotCarConfig* car) {
    std::optional<gameplay::bots::BotModel> model = CreateBaseBotModel(car);
    if (!model) return nullptr;
    // Copied out first, since the model is moved from in the call below.
    std::shared_ptr<const gameplay::bots::LevelNavMesh> mesh = model->NavMesh;
    return std::make_shared<HotPotatoBot>(std::move(*model), *players_, config_, random_, std::move(mesh));
}

}  // namespace modes::hotpotato
