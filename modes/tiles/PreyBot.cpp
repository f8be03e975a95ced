/*
 * Turns two events into steering: reaching the target sets a new one through the input controller,
 * while a blast keeps the target and only recalculates the path. The factory makes a bot only when
 * the model's steering is a PathSteering, which the constructor takes for granted.
 */
#include "modes/tiles/PreyBot.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"

namespace modes::tiles {

PreyBot::PreyBot(gameplay::bots::BotModel model, gameplay::bots::PathSteering& path,
                 std::shared_ptr<ExplodableTilesModel> tiles)
    : Bot(std::move(model)), path_(&path), tiles_(std::move(tiles)) {
    exploded_ = tiles_->TilesExploded.Connect([this] {
        // Every replan is counted, but only the first is logged.
        if (++replans_ == 1) spdlog::info("Prey bot '{}': path replanned after a blast", Name());
        path_->RecalculatePath();
    });
    reached_ = InputController().ReachedTarget().Connect([this] { PickTarget(); });
    // No arrival has happened yet, so the first target has to be picked here.
    PickTarget();
}

void PreyBot::PickTarget() {
    if (ExplodableTileView* tile = tiles_->GetRandomActiveTile()) {
        InputController().SetTargetPosition(tile->GetTransform().Position());
    }
}

void PreyBot::Dispose() {
    // Unhooked first: the base dispose ends the steering these reach.
    exploded_.Disconnect();
    reached_.Disconnect();
    Bot::Dispose();
}

std::shared_ptr<gameplay::bots::Bot> PreyBotFactory::Create(const gameplay::bots::BotCarConfig* car) {
    std::optional<gameplay::bots::BotModel> model = CreateBaseBotModel(car);
    if (!model) return nullptr;
    // Looked up before the model is moved into the bot.
    auto* path = dynamic_cast<gameplay::bots::PathSteering*>(&model->InputController->Steering());
    if (path == nullptr) {
        spdlog::error("prey bot refused: its BotLogicConfig must select path steering (\"Pathfinding\")");
        return nullptr;
    }
    return std::make_shared<PreyBot>(std::move(*model), *path, tiles_);
}

}  // namespace modes::tiles
