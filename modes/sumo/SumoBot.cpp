/*
 * Connects a bot to its decision maker: zone enter and exit events of its own car set the brain's
 * inside flag, and a tick runs the base bot first, then the brain.
 */
#include "modes/sumo/SumoBot.h"

#include "engine/scene/GameObject.h"
#include "modes/sumo/SafeZoneView.h"

namespace modes::sumo {

// The brain keeps plain references to the model and settings, so it is built from the members,
// which hold them alive; the parameters are already moved from.
SumoBot::SumoBot(gameplay::bots::BotModel model, std::shared_ptr<core::participants::PlayersModel> players,
                 std::shared_ptr<SumoModel> sumo, std::shared_ptr<const SumoGameModeConfig> config,
                 core::utilities::RandomSource& random)
    : Bot(std::move(model)), sumo_(std::move(sumo)), config_(std::move(config)) {
    // The participants hold the bots, so the bot refers to them without owning them.
    brain_ = std::make_unique<SumoBotBrain>(InputController().Steering(), *players, *sumo_, *config_, random, this);
    zoneEnter_ = sumo_->SafeZone().TriggerEnter.Connect([this](engine::scene::GameObject& o) {
        if (IsOwnCar(o)) brain_->ReachedSafeZone();
    });
    zoneExit_ = sumo_->SafeZone().TriggerExit.Connect([this](engine::scene::GameObject& o) {
        if (IsOwnCar(o)) brain_->QuitSafeZone();
    });
}

bool SumoBot::IsOwnCar(const engine::scene::GameObject& object) const {
    const engine::scene::GameObject* own = EntityView().Get();
    return own != nullptr && own == &object;
}

void SumoBot::Start() {
    Bot::Start();
    brain_->Start();
}

void SumoBot::Tick() {
    Bot::Tick();
    // An inactive bot skips its brain step, but its zone events still update the flag.
    if (!Active()) return;
    brain_->Step();
}

void SumoBot::Dispose() {
    Bot::Dispose();
    zoneEnter_.Disconnect();
    zoneExit_.Disconnect();
}

}  // namespace modes::sumo
