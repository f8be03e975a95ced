#pragma once

#include <memory>
#include <string>

#include "core/gametime/GameTimeModel.h"
#include "core/participants/BasePlayerModel.h"
#include "core/participants/IGameParticipant.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/input/BaseInputController.h"
#include "gameplay/input/InputProviderModel.h"
#include "gameplay/match/HunterPlayerConfig.h"
#include "modes/hunter/HunterGameModeConfig.h"
#include "modes/hunter/HunterViews.h"
#include "modes/tiles/BombShooter.h"

namespace modes::hunter {

// The human in Hunter: a craft hovering over the floor, moved by the keyboard within the
// configured bounds or by touch dragging (without bounds), dropping a bomb on each shot.
// It moves and shoots only while the match state is Game. It is the scene's player but not
// a match participant: it never dies.
class HunterPlayer final : public core::participants::IGameParticipant,
                           public engine::di::ITickable,
                           public engine::di::IDisposable {
public:
    // Touch drag, metres per pixel, opposite to the finger.
    static constexpr float TOUCH_MOVE_SCALE = 0.0625f;

    HunterPlayer(std::unique_ptr<gameplay::input::BaseInputController> input,
                 std::shared_ptr<gameplay::input::InputProviderModel> inputModel, std::unique_ptr<tiles::BombShooter> shooter,
                 HunterPlayerView& view, std::shared_ptr<core::gametime::GameTimeModel> gameTime,
                 std::shared_ptr<const HunterGameModeConfig> config, std::shared_ptr<const gameplay::match::HunterPlayerConfig> playerConfig,
                 std::shared_ptr<core::state::MatchStateModel> matchState);
    ~HunterPlayer() override { Dispose(); }

    // The next position for this frame's input.
    static engine::Vec3 Move(const engine::Vec3& position, const gameplay::input::InputProviderModel& input, float deltaTime,
                             const HunterGameModeConfig& config, const gameplay::match::HunterPlayerConfig& playerConfig);

    void Tick() override;
    void Dispose() override;

    tiles::BombShooter& Shooter() { return *shooter_; }
    HunterPlayerView& View() const { return *view_; }

    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override { return death_; }
    bool IsAlive() const override { return true; }
    const std::string& VehicleConfig() const override { return vehicle_; }
    engine::scene::ObjectHandle EntityView() const override { return view_->GetGameObject().Handle(); }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }
    bool IsBasePlayer() const override { return true; }

private:
    bool InGame() const { return matchState_->State() == core::state::MatchState::Game; }

    std::unique_ptr<gameplay::input::BaseInputController> input_;
    std::shared_ptr<gameplay::input::InputProviderModel> inputModel_;
    std::unique_ptr<tiles::BombShooter> shooter_;
    HunterPlayerView* view_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    std::shared_ptr<const HunterGameModeConfig> config_;
    std::shared_ptr<const gameplay::match::HunterPlayerConfig> playerConfig_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    engine::Connection shoot_;
    std::string vehicle_;
    bool disposed_ = false;
};

// Registered as itself and as BasePlayerModel: holds the hunter as the scene's player.
class HunterPlayerModel final : public core::participants::BasePlayerModel {};

}  // namespace modes::hunter
