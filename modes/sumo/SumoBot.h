#pragma once

#include <memory>

#include "gameplay/bots/Bot.h"
#include "modes/sumo/SumoBotBrain.h"

namespace modes::sumo {

// A Sumo bot: a plain bot driven by its brain, which hears the zone's trigger for its own
// car.
class SumoBot final : public gameplay::bots::Bot {
public:
    SumoBot(gameplay::bots::BotModel model, std::shared_ptr<core::participants::PlayersModel> players,
            std::shared_ptr<SumoModel> sumo, std::shared_ptr<const SumoGameModeConfig> config,
            core::utilities::RandomSource& random);

    void Start() override;
    void Tick() override;
    void Dispose() override;
    // Not before the first round: the cars waiting for it are left alone.
    bool CanPush() const override { return sumo_->CurrentRound() >= 0; }

    const SumoBotBrain& Brain() const { return *brain_; }

private:
    bool IsOwnCar(const engine::scene::GameObject& object) const;

    std::shared_ptr<SumoModel> sumo_;
    std::shared_ptr<const SumoGameModeConfig> config_;
    std::unique_ptr<SumoBotBrain> brain_;
    engine::Connection zoneEnter_;
    engine::Connection zoneExit_;
};

}  // namespace modes::sumo
