/*
 * Extends the base bot factory for Sumo: it keeps the shared players, Sumo model, settings and
 * random source and hands the same ones to each bot that Create builds.
 */
#pragma once

#include <memory>

#include "core/participants/PlayersModel.h"
#include "gameplay/bots/BaseBotFactory.h"
#include "modes/sumo/SumoGameModeConfig.h"
#include "modes/sumo/SumoModel.h"

namespace modes::sumo {

class SumoBotFactory final : public gameplay::bots::BotFactory {
public:
    SumoBotFactory(std::shared_ptr<gameplay::bots::BaseBotFactory> base,
                   std::shared_ptr<core::participants::PlayersModel> players, std::shared_ptr<SumoModel> sumo,
                   std::shared_ptr<const SumoGameModeConfig> config, core::utilities::RandomSource& random)
        : BotFactory(std::move(base)),
          players_(std::move(players)),
          sumo_(std::move(sumo)),
          config_(std::move(config)),
          random_(random) {}

    // A null car is the default and goes unchanged to CreateBaseBotModel.
    std::shared_ptr<gameplay::bots::Bot> Create(const gameplay::bots::BotCarConfig* car = nullptr) override;

private:
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<SumoModel> sumo_;
    std::shared_ptr<const SumoGameModeConfig> config_;
    // Held by reference and not owned, so the source must outlive the factory.
    core::utilities::RandomSource& random_;
};

}  // namespace modes::sumo
