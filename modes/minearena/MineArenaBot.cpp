/*
 * Joins the common Bot to a MineArenaBotBrain, which is given the bot's steering and two callbacks
 * for the positions of its car and the mines. Initialize, Tick and Dispose run the Bot's part
 * first, then the brain's.
 */
#include "modes/minearena/MineArenaBot.h"

#include "core/gametime/GameTimeModel.h"
#include "engine/scene/GameObject.h"

namespace modes::minearena {

// std::move only makes a reference here; the model is emptied later, when Bot is constructed.
// Copying GameTimeModel in the same argument list therefore works in any evaluation order.
MineArenaBot::MineArenaBot(gameplay::bots::BotModel model, MineArenaView& arena,
                           std::shared_ptr<const MineArenaGameModeConfig> config, core::utilities::RandomSource& random)
    : MineArenaBot(model.GameTimeModel, std::move(model), arena, std::move(config), random) {}

MineArenaBot::MineArenaBot(std::shared_ptr<core::gametime::GameTimeModel> gameTime, gameplay::bots::BotModel&& model,
                           MineArenaView& arena, std::shared_ptr<const MineArenaGameModeConfig> config,
                           core::utilities::RandomSource& random)
    : Bot(std::move(model)), config_(std::move(config)), gameTime_(std::move(gameTime)) {
    brain_ = std::make_unique<MineArenaBotBrain>(
        InputController().Steering(), *config_, random,
        [this] {
            const engine::scene::GameObject* car = EntityView().Get();
            // With no car object the position reads as the origin.
            return car ? car->GetTransform().Position() : engine::Vec3{};
        },
        [&arena](std::vector<engine::Vec3>& out) {
            const auto& mines = arena.Mines();
            out.resize(mines.size());
            for (std::size_t i = 0; i < mines.size(); ++i) out[i] = mines[i]->GetGameObject().GetTransform().Position();
            return mines.size();
        });
}

void MineArenaBot::Initialize() {
    Bot::Initialize();
    brain_->Initialize();
}

void MineArenaBot::Tick() {
    Bot::Tick();
    if (!Active()) return;
    // A dead bot is still stepped while active; the flag tells the brain.
    brain_->Step(IsAlive(), gameTime_ ? gameTime_->DeltaTime() : 0.0f);
}

void MineArenaBot::Dispose() {
    Bot::Dispose();
    brain_->Dispose();
}

}  // namespace modes::minearena
