/*
 * Gives the hot potato tests a scene of cars that can really die, a players model over them and a
 * clock stepped by hand. AddCar creates the scene object, wraps it in a FakeCar and registers it
 * with the model, which Players() creates on first use. A death travels from the health model
 * through the car's own Death event to its listeners. Timers move when Advance is called.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "engine/scene/GameObject.h"
#include "gameplay/car/DamageTakerView.h"
#include "modes/hotpotato/HotPotatoPlayersModel.h"
#include "tests/engine/world/WorldFixture.h"

namespace modes::hotpotato::testing {

// A car in the scene with real health behind its damage taker.
class FakeCar : public core::participants::IGameParticipant {
public:
    FakeCar(engine::scene::GameObject& car, bool human) : car_(car.Handle()), human_(human) {
        health_ = std::make_shared<gameplay::car::HealthModel>(gameplay::car::HealthConfig{});
        // The damage taker and the car share one health object, so damage dealt through the scene
        // shows in IsAlive and Health.
        car.AddComponent<gameplay::car::DamageTakerView>().SetHealth(health_);
        // The handler captures this, so the car must stay at one address; AddCar keeps it behind a
        // shared pointer.
        died_ = health_->Death.Connect([this](gameplay::car::HealthModel::SourcePtr source) { death_(*this, source); });
    }

    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override { return death_; }
    bool IsAlive() const override { return health_->IsAlive(); }
    const std::string& VehicleConfig() const override { return vehicle_; }
    engine::scene::ObjectHandle EntityView() const override { return car_; }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }
    bool IsBasePlayer() const override { return human_; }

    void Die() { health_->Kill(nullptr); }
    float Health() const { return health_->Health(); }
    // The handle isn't checked, so the scene object has to exist still.
    void MoveTo(const engine::Vec3& p) { car_.Get()->GetTransform().SetPosition(p); }

private:
    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    std::shared_ptr<gameplay::car::HealthModel> health_;
    engine::Connection died_;
    engine::scene::ObjectHandle car_;
    std::string vehicle_ = "vehicle_starter";
    bool human_;
};

class HotPotatoFixture : public engine::world::testing::WorldFixture {
protected:
    HotPotatoFixture() {
        // A size of 40 centred on the origin lets x and z run from -20 to 20, the bounds the
        // roaming test checks.
        config.MapSize = engine::Vec3{40.0f, 0.0f, 40.0f};
        config.FearDistance = 10.0f;
        passes = quests->QuestValueProgress.Connect(
            [this](core::gameplayevents::QuestKind kind, const core::gameplayevents::QuestInfo&) {
                if (kind == core::gameplayevents::QuestKind::PassTheBombCount) ++passCount;
            });
    }

    // The players field stays null until this or AddCar has been called, so a test that passes the
    // field on directly needs one of them first.
    HotPotatoPlayersModel& Players() {
        if (!players) players = std::make_shared<HotPotatoPlayersModel>(config, factory, quests, random);
        return *players;
    }

    std::shared_ptr<FakeCar> AddCar(const std::string& name, const engine::Vec3& position, bool human = false) {
        engine::scene::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto car = std::make_shared<FakeCar>(object, human);
        Players().AddPlayer(car);
        return car;
    }

    // Rounds to whole frames: 4.875 s is exactly 39 of them, while 0.3 s becomes 2 frames, or 0.25
    // s.
    void Advance(float seconds) {
        // Frames of 1/8 s, exact in binary, so phase ends land on a frame.
        for (int i = 0; i < static_cast<int>(seconds * 8.0f + 0.5f); ++i) {
            // Done ahead of the loop in each frame, so that queued timer changes are not applied
            // while the list is being walked.
            timers->ApplyQueues();
            for (const auto& timer : timers->Timers()) timer->Tick({0.125f, 0.125f});
        }
    }

    HotPotatoGameModeConfig config;
    std::shared_ptr<core::timers::TimerModel> timers = std::make_shared<core::timers::TimerModel>();
    // Takes the timer model above, so the order of these two matters; what it creates is ticked by
    // Advance.
    core::timers::TimerFactory factory{timers};
    core::utilities::RandomSource random{5};
    std::shared_ptr<core::gameplayevents::QuestEventBus> quests = std::make_shared<core::gameplayevents::QuestEventBus>();
    std::shared_ptr<HotPotatoPlayersModel> players;
    int passCount = 0;
    engine::Connection passes;
};

}  // namespace modes::hotpotato::testing
