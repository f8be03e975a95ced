/*
 * Declares the mode's bot factory, which hands a base factory to its parent class and keeps the
 * participants, the settings and a random source for its own Create.
 */
#pragma once

#include <memory>

#include "gameplay/bots/BaseBotFactory.h"
#include "modes/hotpotato/HotPotatoPlayersModel.h"

namespace modes::hotpotato {

class HotPotatoBotFactory final : public gameplay::bots::BotFactory {
public:
    HotPotatoBotFactory(std::shared_ptr<gameplay::bots::BaseBotFactory> base, std::shared_ptr<HotPotatoPlayersModel> players,
                        std::shared_ptr<const HotPotatoGameModeConfig> config, core::utilities::RandomSource& random)
        : BotFactory(std::move(base)), players_(std::move(players)), config_(std::move(config)), random_(random) {}

    std::shared_ptr<gameplay::bots::Bot> Create(const gameplay::bots::BotCarConfig* car = nullptr) override;

private:
    std::shared_ptr<HotPotatoPlayersModel> players_;
    std::shared_ptr<const HotPotatoGameModeConfig> config_;
    // Held by reference, so the random source must outlive the factory; the other two members
    // share ownership.
    core::utilities::RandomSource& random_;
};

}  // namespace modes::hotpotato
