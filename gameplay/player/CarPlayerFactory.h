#pragma once

#include <filesystem>
#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "engine/loop/Clock.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/PlayerAbilitiesFactory.h"
#include "gameplay/input/InputControllerFactory.h"
#include "gameplay/input/InputProviderModel.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/ISpawnZone.h"
#include "gameplay/player/CarPlayer.h"
#include "gameplay/player/IPlayerCarSource.h"
#include "gameplay/player/PlayerFactory.h"

namespace gameplay::player {

// Builds the player's car at the player's spawn point from the equipped car: the car object
// tagged "Player" with its vehicle, equipped tuning, damage taker, camera anchor and engine
// sound, then the CarPlayer over it. A car on a test drive leaves its slot afterwards.
class CarPlayerFactory : public PlayerFactory {
public:
    CarPlayerFactory(std::shared_ptr<match::BaseGameModeConfig> gameMode, std::shared_ptr<IPlayerCarSource> cars,
                     std::shared_ptr<match::ISpawnZone> spawnPoints, std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                     std::shared_ptr<engine::Clock> clock, engine::world::WorldServices& services,
                     engine::scene::SceneManager& scene, std::shared_ptr<input::InputProviderModel> inputModel,
                     std::shared_ptr<input::InputControllerFactory> inputControllers,
                     std::shared_ptr<abilities::PlayerAbilitiesFactory> abilities = nullptr);

    // Throws std::invalid_argument when the mode's player is not a car player, and
    // std::runtime_error when there is no car or no spawn point.
    std::shared_ptr<core::participants::IGameParticipant> Create() override;

protected:
    virtual engine::scene::GameObject& CreatePlayerView(const core::config::CarConfig& car, const engine::Vec3& position,
                                                        const engine::Quat& rotation);

private:
    void AddAudio(engine::scene::GameObject& object, car::BaseCarView& view, const core::config::CarConfig& car);
    // The burst effect under the car object, played by its destruction controller.
    car::CarDestructionController::Effect DestructionEffect(engine::scene::GameObject& car);

    std::shared_ptr<match::BaseGameModeConfig> gameMode_;
    std::shared_ptr<IPlayerCarSource> cars_;
    std::shared_ptr<match::ISpawnZone> spawnPoints_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_;
    std::shared_ptr<engine::Clock> clock_;
    engine::world::WorldServices& services_;
    engine::scene::SceneManager& scene_;
    std::shared_ptr<input::InputProviderModel> inputModel_;
    std::shared_ptr<input::InputControllerFactory> inputControllers_;
    std::shared_ptr<abilities::PlayerAbilitiesFactory> abilities_;
};

}  // namespace gameplay::player
