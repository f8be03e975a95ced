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
    std::shared_ptr<const MineArenaGameModeConfig> config_;
    std::unique_ptr<MineArenaBotBrain> brain_;
};

}  // namespace modes::minearena
