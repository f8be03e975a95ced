/*
 * Joins a plain bot to a brain that steers it by the round's state, and disconnects that brain on
 * disposal.
 */
#include "modes/colortiles/ColorTilesBot.h"

#include "engine/scene/GameObject.h"

namespace modes::colortiles {

ColorTilesBot::ColorTilesBot(gameplay::bots::BotModel model, std::shared_ptr<ColorTilesModel> tiles)
    : Bot(std::move(model)), tiles_(std::move(tiles)) {
    brain_ = std::make_unique<ColorTilesBotBrain>(InputController().Steering(), *tiles_, [this] {
        // Asked anew at each call; without a car the origin stands in.
        const engine::scene::GameObject* car = EntityView().Get();
        return car ? car->GetTransform().Position() : engine::Vec3{};
    });
}

void ColorTilesBot::Dispose() {
    Bot::Dispose();
    brain_->Dispose();
}

}  // namespace modes::colortiles
