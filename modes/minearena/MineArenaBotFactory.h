/*
 * Declares the bot factory for this mode, which adds the arena, the settings and the random source
 * to what the base factory supplies.
 */
#pragma once

#include <memory>

#include "gameplay/bots/BaseBotFactory.h"
#include "modes/minearena/MineArenaGameModeConfig.h"
#include "modes/minearena/MineArenaView.h"

namespace modes::minearena {

class MineArenaBotFactory final : public gameplay::bots::BotFactory {
public:
    MineArenaBotFactory(std::shared_ptr<gameplay::bots::BaseBotFactory> base, MineArenaView& arena,
                        std::shared_ptr<const MineArenaGameModeConfig> config, core::utilities::RandomSource& random)
        : BotFactory(std::move(base)), arena_(arena), config_(std::move(config)), random_(random) {}

    std::shared_ptr<gameplay::bots::Bot> Create(const gameplay::bots::BotCarConfig* car = nullptr) override;

private:
    // Held by reference like the random source, so both must outlive the factory; the settings are
    // shared.
    MineArenaView& arena_;
    std::shared_ptr<const MineArenaGameModeConfig> config_;
    core::utilities::RandomSource& random_;
};

}  // namespace modes::minearena
