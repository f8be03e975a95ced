#pragma once

#include <memory>

#include "gameplay/bots/Bot.h"
#include "modes/minearena/MineArenaBotBrain.h"
#include "modes/minearena/MineArenaView.h"

namespace modes::minearena {

// A Mine arena bot: a plain bot driven by its brain, which watches the arena's mines.
class MineArenaBot final : public gameplay::bots::Bot {
public:
    MineArenaBot(gameplay::bots::BotModel model, MineArenaView& arena, std::shared_ptr<const MineArenaGameModeConfig> config,
                 core::utilities::RandomSource& random);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    const MineArenaBotBrain& Brain() const { return *brain_; }

private:
    // The game clock taken before the model moves into the base.
    MineArenaBot(std::shared_ptr<core::gametime::GameTimeModel> gameTime, gameplay::bots::BotModel&& model,
                 MineArenaView& arena, std::shared_ptr<const MineArenaGameModeConfig> config,
                 core::utilities::RandomSource& random);

    std::shared_ptr<const MineArenaGameModeConfig> config_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    std::unique_ptr<MineArenaBotBrain> brain_;
};

}  // namespace modes::minearena
