#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/participants/PlayersModel.h"
#include "gameplay/bots/BotSteering.h"
#include "modes/sumo/SafeZoneView.h"
#include "modes/sumo/SumoLevelView.h"
#include "modes/sumo/SumoModel.h"
#include "tests/engine/world/WorldFixture.h"

namespace modes::sumo::testing {

class FakeParticipant : public core::participants::IGameParticipant {
public:
    explicit FakeParticipant(engine::scene::ObjectHandle view) : view_(std::move(view)) {}

    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>>& Death() override { return death_; }
    bool IsAlive() const override { return alive_; }
    const std::string& VehicleConfig() const override { return vehicle_; }
    engine::scene::ObjectHandle EntityView() const override { return view_; }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }

    void Die() {
        // The flag falls before the event is raised, so a handler that asks IsAlive() already gets
        // false. The damage source is null, which handlers must accept.
        alive_ = false;
        death_(*this, nullptr);
    }

private:
    engine::Event<IGameEntity&, std::shared_ptr<const core::state::IDamageSource>> death_;
    engine::scene::ObjectHandle view_;
    std::string vehicle_ = "vehicle_starter";
    bool alive_ = true;
};

// A steering that is not driven: targets are read back, arrival is called by hand.
class ScriptedSteering final : public gameplay::bots::BotSteering {
public:
    using BotSteering::BotSteering;
    gameplay::bots::BotSteeringOutput Tick(const gameplay::bots::BotCarState&, float) override { return {}; }
    void Arrive() { PathCompleted(); }
};

// A Sumo arena's scene pieces: three zone points (point 0 is a first-round exception),
// the zone object, and cars as participants.
class SumoFixture : public engine::world::testing::WorldFixture {
protected:
    SumoFixture() {
        engine::scene::GameObject& levelObject = scene.CreateObject("Level");
        level = &levelObject.AddComponent<SumoLevelView>();
        // Each entry is a position followed by a rotation, left at its default here.
        level->SafeZonePoints = {{{0, 0, 0}, {}}, {{8, 0, 0}, {}}, {{-8, 0, 4}, {}}};
        level->FirstRoundExceptions = {0};
        engine::scene::GameObject& zoneObject = scene.CreateObject("SafeZone");
        zone = &zoneObject.AddComponent<SafeZoneView>(services);
        model = std::make_unique<SumoModel>(*zone, *level);
    }

    // The car has a transform but no collider or body, so physics does not move it or notice it.
    std::shared_ptr<FakeParticipant> AddCar(const std::string& name, const engine::Vec3& position) {
        engine::scene::GameObject& car = scene.CreateObject(name);
        car.GetTransform().SetPosition(position);
        auto participant = std::make_shared<FakeParticipant>(car.Handle());
        players.AddPlayer(participant);
        return participant;
    }

    // The level and zone belong to their scene objects; these pointers are valid only while those
    // objects exist.
    SumoLevelView* level = nullptr;
    SafeZoneView* zone = nullptr;
    std::unique_ptr<SumoModel> model;
    core::participants::PlayersModel players;
};

}  // namespace modes::sumo::testing
