#pragma once

#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "core/participants/BasePlayerModel.h"
#include "core/state/MatchStateModel.h"
#include "gameplay/input/BaseInputController.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "modes/hunter/HunterGameModeConfig.h"
#include "modes/hunter/HunterPlayer.h"
#include "modes/hunter/HunterViews.h"
#include "modes/tiles/BombShooter.h"

namespace engine::scene {
class SceneManager;
}

namespace modes::hunter {

// Makes the hunter: its craft at the spawn position, the match camera and the interface
// carried under it, and its bomb shooter with the reload shown on the interface.
class HunterPlayerFactory {
public:
    // The carried camera looks straight down, so the crosshair at the centre of the view
    // is where the bombs fall.
    static constexpr float CAMERA_PITCH_DEGREES = 90.0f;

    HunterPlayerFactory(std::shared_ptr<gameplay::match::BaseGameModeConfig> baseConfig,
                        std::shared_ptr<const HunterGameModeConfig> config, std::shared_ptr<core::gametime::GameTimeModel> gameTime,
                        std::shared_ptr<core::participants::CameraModel> camera, HunterUiView* ui,
                        std::shared_ptr<tiles::BombShooterFactory> shooters, std::shared_ptr<core::state::MatchStateModel> matchState,
                        engine::scene::SceneManager& scene)
        : baseConfig_(std::move(baseConfig)),
          config_(std::move(config)),
          gameTime_(std::move(gameTime)),
          camera_(std::move(camera)),
          ui_(ui),
          shooters_(std::move(shooters)),
          matchState_(std::move(matchState)),
          scene_(&scene) {}

    // The player configuration must be exactly a HunterPlayerConfig (std::invalid_argument).
    static std::shared_ptr<const gameplay::match::HunterPlayerConfig> CheckPlayerConfig(
        const gameplay::match::BaseGameModeConfig& config);

    // Null (logged) when the craft's template cannot be made.
    std::shared_ptr<HunterPlayer> Create(std::unique_ptr<gameplay::input::BaseInputController> input,
                                         std::shared_ptr<gameplay::input::InputProviderModel> inputModel);

private:
    std::shared_ptr<gameplay::match::BaseGameModeConfig> baseConfig_;
    std::shared_ptr<const HunterGameModeConfig> config_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    std::shared_ptr<core::participants::CameraModel> camera_;
    HunterUiView* ui_;
    std::shared_ptr<tiles::BombShooterFactory> shooters_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    engine::scene::SceneManager* scene_;
};

}  // namespace modes::hunter
