/*
 * Builds a bot from the shared base model and hands it the tile field, giving null when the base
 * model is missing or its steering is not LineSteering.
 */
#include "modes/colortiles/ColorTilesBotFactory.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/bots/LineSteering.h"
#include "modes/colortiles/ColorTilesBot.h"

namespace modes::colortiles {

std::shared_ptr<gameplay::bots::Bot> ColorTilesBotFactory::Create(const gameplay::bots::BotCarConfig* car) {
    std::optional<gameplay::bots::BotModel> model = CreateBaseBotModel(car);
    if (!model) return nullptr;
    if (dynamic_cast<gameplay::bots::LineSteering*>(&model->InputController->Steering()) == nullptr) {
        spdlog::error("Colour tiles bot refused: BotLogicConfig.BotLogicType must be \"Line\"");
        // The base model can already have a view in the scene, so its object is destroyed here;
        // otherwise a refused bot would leave it behind.
        if (auto* view = model->View.Get()) view->GetGameObject().Scene().Destroy(view->GetGameObject());
        return nullptr;
    }
    return std::make_shared<ColorTilesBot>(std::move(*model), tiles_);
}

}  // namespace modes::colortiles
