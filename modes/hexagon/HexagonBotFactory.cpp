/*
 * Builds a Hexagon bot from the base bot model plus the level, round model, settings and timers
 * that the bots share.
 */
#include "modes/hexagon/HexagonBotFactory.h"

#include "engine/world/WorldServices.h"
#include "modes/hexagon/HexagonBot.h"

namespace modes::hexagon {

std::shared_ptr<gameplay::bots::Bot> HexagonBotFactory::Create(const gameplay::bots::BotCarConfig* car) {
    std::optional<gameplay::bots::BotModel> model = CreateBaseBotModel(car);
    // No base model means no bot, so callers must handle null. A missing physics scene is accepted
    // and passed on.
    if (!model) return nullptr;
    const gameplay::bots::BotFactoryContext& context = Base().Context();
    engine::world::PhysicsScene* physics = context.Services != nullptr ? context.Services->Physics() : nullptr;
    return std::make_shared<HexagonBot>(std::move(*model), *level_, model_, config_, physics, *context.Random, *timers_);
}

}  // namespace modes::hexagon
