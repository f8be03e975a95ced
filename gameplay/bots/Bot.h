#pragma once

#include <memory>
#include <string>

#include "core/participants/IGameParticipant.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/loop/Clock.h"
#include "engine/scene/ObjectHandle.h"
#include "gameplay/bots/BotLogicConfig.h"
#include "gameplay/bots/BaseBotInputController.h"
#include "gameplay/bots/BotSteering.h"
#include "gameplay/bots/BotView.h"
#include "gameplay/bots/FlipOverConfig.h"
#include "gameplay/bots/FlipRecovery.h"
#include "gameplay/bots/LevelNavMesh.h"
#include "gameplay/car/HealthModel.h"
#include "gameplay/input/InputProviderModel.h"
#include "vehicle/car/VehicleInput.h"

namespace core::gametime {
class GameTimeModel;
}

namespace gameplay::bots {

// What the factory hands a bot: its car object, steering, health and settings.
struct BotModel {
    // The steering refers to both, so the bot keeps them for its life.
    std::shared_ptr<const BotLogicConfig> LogicConfig;
    std::shared_ptr<const LevelNavMesh> NavMesh;
    gameplay::bots::FlipOverConfig FlipOverConfig;
    engine::scene::ComponentHandle<BotView> View;
    std::shared_ptr<input::InputProviderModel> InputModel;
    std::unique_ptr<BaseBotInputController> InputController;
    std::shared_ptr<car::HealthModel> HealthModel;
    std::shared_ptr<core::gametime::GameTimeModel> GameTimeModel;
    std::shared_ptr<engine::Clock> Clock;
    std::string VehicleConfig;
    std::string Name;
};

// A computer-driven car in a match, the base of every mode's bot. Each frame while alive
// and active its steering writes steer and throttle and the flip check rights it; a dead
// bot brakes. Each physics step it steps its car with the step length, as the player's car
// does (views and the game clock keep the game delta). Ramming the player's car head-on
// throws it with the logic settings' BotKnockbackForce; bots do not push each other. A
// knockback its damage taker receives is added to its body as an acceleration.
class Bot : public core::participants::IGameParticipant,
            public core::participants::IRespawnableGameParticipant,
            public engine::di::IDisposable {
public:
    explicit Bot(BotModel model);
    ~Bot() override;
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override { return death_; }
    bool IsAlive() const override { return health_->IsAlive(); }
    const std::string& VehicleConfig() const override { return vehicleConfig_; }
    engine::scene::ObjectHandle EntityView() const override;
    float LastCollisionTime() const override { return lastCollisionTime_; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return lastCollidedCar_; }

    engine::Event<IRespawnableGameParticipant&>& OnRespawnRequest() override { return onRespawnRequest_; }
    engine::Event<IRespawnableGameParticipant&>& OnRespawned() override { return onRespawned_; }
    void RequestRespawn() override { onRespawnRequest_(*this); }
    void Respawn(const engine::Vec3& position, const engine::Quat& rotation) override;

    virtual void Initialize() {}
    virtual void Start() {}
    virtual void Tick();
    virtual void FixedTick();
    // Whether this bot's car pushes the player's car it rams now (a mode may hold it back).
    virtual bool CanPush() const { return true; }
    // Unhooks the health model and disposes the steering and the health model.
    void Dispose() override;

    // Finished or removed by a mode rule: no ticks and hidden.
    void SetActive(bool active);
    // While an offer popup shows; living bots only.
    void SetTemporalActive(bool active);
    bool Active() const { return active_; }
    bool ActiveTemporal() const { return activeTemporal_; }

    BaseBotInputController& InputController() { return *inputController_; }
    input::InputProviderModel& InputModel() { return *inputModel_; }
    car::HealthModel& Health() { return *health_; }
    BotView* View() const { return view_.Get(); }
    const std::string& Name() const { return name_; }
    vehicle::VehicleInput CurrentInput() const { return inputModel_->GetVehicleInput(); }

private:
    void UpdateVisibility();
    void FlipCheck(float frameSeconds);
    void OnDeath(std::shared_ptr<const core::state::IDamageSource> source);
    void OnCollision(const engine::physics::CollisionEvent& event);

    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    engine::Event<IRespawnableGameParticipant&> onRespawnRequest_;
    engine::Event<IRespawnableGameParticipant&> onRespawned_;
    std::shared_ptr<const BotLogicConfig> logicConfig_;
    std::shared_ptr<const LevelNavMesh> navMesh_;
    FlipOverConfig flipOverConfig_;
    engine::scene::ComponentHandle<BotView> view_;
    std::shared_ptr<input::InputProviderModel> inputModel_;
    std::unique_ptr<BaseBotInputController> inputController_;
    std::shared_ptr<car::HealthModel> health_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    std::shared_ptr<engine::Clock> clock_;
    std::string vehicleConfig_;
    std::string name_;
    FlipRecovery flip_;
    bool active_ = true;
    bool activeTemporal_ = true;
    bool disposed_ = false;
    float lastCollisionTime_ = 0.0f;
    engine::scene::ObjectHandle lastCollidedCar_;
    engine::Connection deathConnection_;
    engine::Connection collisions_;
    engine::Connection knockback_;
};

}  // namespace gameplay::bots
