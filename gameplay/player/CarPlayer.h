/*
 * Presents one car object to the match under nine interfaces, so the same instance serves as
 * participant, respawnable entity, car and ticked service. Its collaborators arrive together in a
 * Parts bundle, and simple queries forward to them: life to the health model, flip time to the
 * flip check, nitro to the abilities. A respawn request only leaves through an event, so a
 * listener decides when Respawn is called. Teardown goes through Dispose, which both an owner and
 * the destructor may call.
 */
#pragma once

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/participants/IGameParticipant.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"
#include "gameplay/abilities/ICar.h"
#include "gameplay/abilities/PlayerCarAbilities.h"
#include "gameplay/bots/FlipOverConfig.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/car/CarDestructionController.h"
#include "gameplay/car/FlipOverCheck.h"
#include "gameplay/car/HealthModel.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/IActivatable.h"
#include "gameplay/match/IResurrectable.h"
#include "gameplay/input/BaseInputController.h"

namespace gameplay::player {

// The human player's car in a match: copies its input model into the vehicle each frame, steps
// the vehicle with the physics step, rights the car when it lies on its side for too long
// (on real time), pushes bots it rams head-on, and dies once when its health runs out,
// bursting into loose panels.
class CarPlayer final : public core::participants::IGameParticipant,
                        public core::participants::IRespawnableGameParticipant,
                        public match::IResurrectable,
                        public match::IActivatable,
                        public abilities::ICar,
                        public core::scopes::IController,
                        public engine::di::ITickable,
                        public engine::di::IFixedTickable,
                        public engine::di::IDisposable {
public:
    // Everything the constructor needs, gathered in one argument. The unique_ptr for the input
    // makes the bundle move-only, so it is filled in place and handed over with std::move.
    struct Parts {
        engine::scene::ObjectHandle carObject;
        // Required: IsAlive and Health dereference it without a check, unlike the parts marked as
        // nullable.
        std::shared_ptr<car::HealthModel> health;
        // Null: the car does not come apart.
        std::shared_ptr<car::CarDestructionController> destruction;
        std::unique_ptr<input::BaseInputController> input;
        bots::FlipOverConfig flipOver;
        std::string vehicleConfigId;
        std::shared_ptr<match::BaseGameModeConfig> gameMode;
        std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents;
        std::shared_ptr<engine::Clock> clock;
        // Null: the car has no jump, nitro, gun or speed reports.
        std::shared_ptr<abilities::PlayerCarAbilities> abilities;
        // The car's nitro and shooting files (empty: none).
        std::string nitroConfigId;
        std::string shootingConfigId;
    };

    explicit CarPlayer(Parts parts);
    // PlayerController disposes the player with the scene, and this call then comes on top of that
    // one, so Dispose has to tolerate being run twice.
    ~CarPlayer() override { Dispose(); }

    // IGameEntity / IGameParticipant
    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override {
        return death_;
    }
    // Asks the health model on each call, so there is no second alive flag here that could fall
    // out of step with it.
    bool IsAlive() const override { return health_->IsAlive(); }
    // The reference points into this object, and UpdateCar brings in a new id; copy the string to
    // keep the old one across a car swap.
    const std::string& VehicleConfig() const override { return vehicleConfigId_; }
    engine::scene::ObjectHandle EntityView() const override { return carObject_; }
    float LastCollisionTime() const override { return lastCollisionTime_; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return lastCollidedCar_; }
    bool IsBasePlayer() const override { return true; }

    // IRespawnableGameParticipant
    engine::Event<core::participants::IRespawnableGameParticipant&>& OnRespawnRequest() override { return respawnRequest_; }
    engine::Event<core::participants::IRespawnableGameParticipant&>& OnRespawned() override { return respawned_; }
    // Raises the event and nothing more: the car is not moved or healed by this line itself, only
    // by what a listener does in answer.
    void RequestRespawn() override { respawnRequest_(*this); }
    void Respawn(const engine::Vec3& position, const engine::Quat& rotation) override;

    void Resurrect() override;

    // ICar
    abilities::ICarNitro* Nitro() override { return abilities_ ? abilities_->Nitro() : nullptr; }
    // Null for a car built without abilities, as is Nitro in that case; callers must check. The
    // pointer carries no ownership.
    abilities::PlayerCarAbilities* Abilities() const { return abilities_.get(); }
    void SetActive(bool active) override;
    bool IsActive() const override { return isActive_; }

    void Tick() override;
    void FixedTick() override;
    void Dispose() override;

    // Swaps the driven car (the old object is destroyed); flip settings and the vehicle id
    // follow the new car.
    void UpdateCar(engine::scene::ObjectHandle carObject, const bots::FlipOverConfig& flipOver, std::string vehicleConfigId,
                   const std::string& nitroConfigId = {}, const std::string& shootingConfigId = {});

    car::BaseCarView* CarView() const;
    const car::HealthModel& Health() const { return *health_; }
    // Null when the car does not come apart, so check before use.
    car::CarDestructionController* Destruction() const { return destruction_.get(); }
    input::BaseInputController& InputController() { return *input_; }
    float TurnOverTime() const { return flip_.TurnOverTime(); }

private:
    void HookCar();
    void OnCollision(const engine::physics::CollisionEvent& event);
    void OnTrigger(const engine::physics::TriggerEvent& event);
    void Push(car::BaseCarView& own, car::BaseCarView& other, const engine::Vec3& relativeVelocity);
    void OnDeath(std::shared_ptr<const core::state::IDamageSource> source);

    engine::scene::ObjectHandle carObject_;
    std::shared_ptr<car::HealthModel> health_;
    std::shared_ptr<car::CarDestructionController> destruction_;
    std::unique_ptr<input::BaseInputController> input_;
    car::FlipOverCheck flip_;
    std::string vehicleConfigId_;
    std::shared_ptr<match::BaseGameModeConfig> gameMode_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_;
    std::shared_ptr<engine::Clock> clock_;
    std::shared_ptr<abilities::PlayerCarAbilities> abilities_;
    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    engine::Event<core::participants::IRespawnableGameParticipant&> respawnRequest_;
    engine::Event<core::participants::IRespawnableGameParticipant&> respawned_;
    // The subscriptions are kept as members so they can be cut when the car is swapped or the
    // player is disposed; an event must not reach a handler of a player that is gone.
    engine::Connection healthDeath_;
    engine::Connection collisions_;
    engine::Connection triggers_;
    // A handle and not a pointer, because the other car may be destroyed while this one still
    // remembers it.
    engine::scene::ObjectHandle lastCollidedCar_;
    // Far in the past, so that no collision looks recent before the first one: at time 5 the gap
    // is about 1.0e9, while a start value of 0 would give a gap of 5.
    float lastCollisionTime_ = -1.0e9f;
    // A new car counts as active without anyone calling SetActive first.
    bool isActive_ = true;
    bool disposed_ = false;
};

}  // namespace gameplay::player
