#pragma once

#include <memory>

#include "gameplay/bots/Bot.h"
#include "modes/hotpotato/HotPotatoBotBrain.h"

namespace modes::hotpotato {

// A Hot potato bot: its brain chases or roams, and its car's contacts are where every pass
// of the mode happens: holding the bomb it hands it to any car it touches, and when the
// human holder runs into it, it takes the bomb (the human's car has no handling of its own).
class HotPotatoBot final : public gameplay::bots::Bot {
public:
    HotPotatoBot(gameplay::bots::BotModel model, HotPotatoPlayersModel& players,
                 std::shared_ptr<const HotPotatoGameModeConfig> config, core::utilities::RandomSource& random,
                 std::shared_ptr<const gameplay::bots::LevelNavMesh> navMesh);

    void Start() override;
    void Tick() override;
    void Dispose() override;

    const HotPotatoBotBrain& Brain() const { return *brain_; }

private:
    void OnCollision(const engine::physics::CollisionEvent& event);

    // The participants hold the bots, so the bot refers to them without owning them.
    HotPotatoPlayersModel& players_;
    std::shared_ptr<const HotPotatoGameModeConfig> config_;
    std::unique_ptr<HotPotatoBotBrain> brain_;
    engine::Connection collisions_;
};

}  // namespace modes::hotpotato
