#pragma once

#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "core/participants/PlayersModel.h"
#include "core/utilities/RandomSource.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "modes/prey/PreyGameModeConfig.h"
#include "modes/tiles/BombShooter.h"

namespace engine::scene {
class SceneManager;
}

namespace modes::prey {

// The computer hunter's object: its drop point below it.
class HunterBotView final : public engine::scene::Component {
public:
    tiles::BombShooterView* BombShooterView() const {
        return GetGameObject().GetComponentInChildren<tiles::BombShooterView>(true);
    }
};

// The computer hunter: every frame, in every match state, it flies level towards the
// closest living car and, once that car is within a drawn drop distance (compared
// squared, horizontally), shoots and draws the next distance; the shooter itself drops a
// bomb only when its reload is over. At time scale 0 it neither moves nor reloads.
class HunterBotController final : public core::scopes::IController,
                                  public engine::di::ITickable,
                                  public engine::di::IDisposable {
public:
    HunterBotController(std::shared_ptr<const PreyGameModeConfig> config, std::shared_ptr<core::participants::PlayersModel> players,
                        HunterBotView& view, std::unique_ptr<tiles::BombShooter> shooter,
                        std::shared_ptr<core::gametime::GameTimeModel> gameTime, core::utilities::RandomSource& random);
    ~HunterBotController() override { Dispose(); }

    void Tick() override;
    void Dispose() override;

    float DropDistanceSquared() const { return dropDistanceSquared_; }
    const engine::Vec3& TargetPosition() const { return target_; }
    HunterBotView& View() const { return *view_; }
    tiles::BombShooter& Shooter() { return *shooter_; }

private:
    void DrawDropDistance();

    std::shared_ptr<const PreyGameModeConfig> config_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    HunterBotView* view_;
    std::unique_ptr<tiles::BombShooter> shooter_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    core::utilities::RandomSource* random_;
    float dropDistanceSquared_ = 0.0f;
    engine::Vec3 target_;
    bool disposed_ = false;
};

}  // namespace modes::prey
