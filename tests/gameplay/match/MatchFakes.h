#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/participants/IGameParticipant.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/car/DamageTakerView.h"
#include "gameplay/car/IGhostCar.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/IMatchAnalytics.h"

namespace gameplay::match::fakes {

// A respawnable participant over a plain scene object that carries a damage taker.
class FakeCar : public core::participants::IGameParticipant, public core::participants::IRespawnableGameParticipant {
public:
    // The health model is shared between this car and the damage taker on its scene object, so
    // damage dealt through the scene changes IsAlive here too.
    FakeCar(engine::scene::SceneManager& scene, bool isPlayer, const std::string& tag)
        : health_(std::make_shared<car::HealthModel>(car::HealthConfig{})), isPlayer_(isPlayer) {
        engine::scene::GameObject& object = scene.CreateObject(tag + "Car");
        object.SetTag(tag);
        object.AddComponent<car::DamageTakerView>().SetHealth(health_);
        object_ = object.Handle();
        // Passes the model's death on as the participant's own event, with this car as the entity.
        // The handler captures this, so the car must stay at one address while connected.
        deathHook_ = health_->Death.Connect([this](car::HealthModel::SourcePtr source) { death_(*this, source); });
    }

    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override {
        return death_;
    }
    bool IsAlive() const override { return health_->IsAlive(); }
    const std::string& VehicleConfig() const override { return vehicle_; }
    engine::scene::ObjectHandle EntityView() const override { return object_; }
    float LastCollisionTime() const override { return lastCollisionTime; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return lastCollidedCar; }
    bool IsBasePlayer() const override { return isPlayer_; }

    engine::Event<core::participants::IRespawnableGameParticipant&>& OnRespawnRequest() override { return request_; }
    engine::Event<core::participants::IRespawnableGameParticipant&>& OnRespawned() override { return respawned_; }
    // Moves nothing by itself: a listener has to answer the event by calling Respawn.
    void RequestRespawn() override {
        ++respawnRequests;
        request_(*this);
    }
    // Records the position and announces the respawn, but leaves the scene object where it is and
    // does not restore health. The rotation is ignored.
    void Respawn(const engine::Vec3& position, const engine::Quat&) override {
        respawnedAt.push_back(position);
        respawned_(*this);
    }

    // Needs the scene object to be alive still, because the handle's result is used unchecked.
    void MoveTo(const engine::Vec3& position) { object_.Get()->GetTransform().SetPosition(position); }
    car::HealthModel& Health() { return *health_; }

    // Starts far in the past, so a new car does not look as if it had just been hit.
    float lastCollisionTime = -1000.0f;
    engine::scene::ObjectHandle lastCollidedCar;
    int respawnRequests = 0;
    std::vector<engine::Vec3> respawnedAt;

private:
    std::shared_ptr<car::HealthModel> health_;
    engine::scene::ObjectHandle object_;
    engine::Connection deathHook_;
    bool isPlayer_;
    std::string vehicle_ = "vehicle_starter";
    engine::Event<core::participants::IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    engine::Event<core::participants::IRespawnableGameParticipant&> request_;
    engine::Event<core::participants::IRespawnableGameParticipant&> respawned_;
};

// A car whose layer and colour the ghost phase changes.
struct FakeGhostCar : car::IGhostCar {
    int Layer() const override { return layer; }
    void SetLayer(int value) override { layer = value; }
    engine::Color BodyColor() const override { return color; }
    void SetBodyColor(const engine::Color& value) override { color = value; }
    int layer = 8;
    engine::Color color{0.8f, 0.1f, 0.1f, 1.0f};
};

// Keeps the order of what the match reports.
struct RecordingAnalytics : IMatchAnalytics {
    // Joins the mode, the result's enum number and the progress with colons: mode arena, result 1
    // and progress 50 give "level_finish:arena:1:50". The unnamed arguments are dropped.
    void SendLevelFinish(std::string_view modeId, int, core::state::MatchResultAnalytic result, float, int progress,
                         int) override {
        log->push_back("level_finish:" + std::string(modeId) + ":" + std::to_string(static_cast<int>(result)) + ":" +
                       std::to_string(progress));
    }
    void SendLevelPlaytime(std::string_view modeId) override { log->push_back("level_playtime:" + std::string(modeId)); }
    // Shared, so a test can keep its own pointer to the log after handing the analytics object
    // over.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

// The spawning and player configurations are filled in, so a caller may change their fields at
// once without a null check. One flag sets the fall rule for both the player and the bots.
inline std::shared_ptr<BaseGameModeConfig> ArenaConfig(int bots, bool respawnOnFall) {
    auto config = std::make_shared<BaseGameModeConfig>();
    config->ID = "arena";
    config->BotCountValue = bots;
    config->MaximumCurrencyReward = 100.0f;
    config->MinFallHeight = -3.0f;
    config->PlayerRespawnConfig.RespawnOnFall = respawnOnFall;
    config->BotsRespawnConfig.RespawnOnFall = respawnOnFall;
    config->PlayerConfig = std::make_shared<CarPlayerConfig>();
    config->SpawningModeConfig = std::make_shared<PresetPointsSpawningModeConfig>();
    return config;
}

}  // namespace gameplay::match::fakes
