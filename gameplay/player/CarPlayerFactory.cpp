/*
 * Assembles the player's car in one pass: Create chooses the input, spawn point and car, has the
 * scene object built, loads the health, flip-over and destruction settings, and moves the lot into
 * one CarPlayer. The checks for a wrong player config, a missing spawn point and a missing car
 * come before the scene object is made, so those failures leave no half-built car behind.
 * CreatePlayerView can be overridden, but the object it returns must carry a DamageTakerView and a
 * BaseCarView, since Create uses both without a null check.
 */
#include "gameplay/player/CarPlayerFactory.h"

#include <stdexcept>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/world/ParticleEmitter.h"
#include "gameplay/bots/BotConfigLoader.h"
#include "gameplay/car/CarPartsConfigLoader.h"
#include "gameplay/car/DamageTakerView.h"
#include "gameplay/car/SimpleEngineSound.h"
#include "vehicle/car/ArcadeVehicleStateService.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::player {


// A null input model is replaced by a fresh one, so the input controller made in Create has a
// model to work with. The services and the scene are held by reference and must outlive the
// factory.
CarPlayerFactory::CarPlayerFactory(std::shared_ptr<match::BaseGameModeConfig> gameMode, std::shared_ptr<IPlayerCarSource> cars,
                                   std::shared_ptr<match::ISpawnZone> spawnPoints,
                                   std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                                   std::shared_ptr<engine::Clock> clock, engine::world::WorldServices& services,
                                   engine::scene::SceneManager& scene,
                                   std::shared_ptr<input::InputProviderModel> inputModel,
                                   std::shared_ptr<input::InputControllerFactory> inputControllers,
                                   std::shared_ptr<abilities::PlayerAbilitiesFactory> abilities)
    : gameMode_(std::move(gameMode)),
      cars_(std::move(cars)),
      spawnPoints_(std::move(spawnPoints)),
      questEvents_(std::move(questEvents)),
      clock_(std::move(clock)),
      services_(services),
      scene_(scene),
      inputModel_(inputModel ? std::move(inputModel) : std::make_shared<input::InputProviderModel>()),
      inputControllers_(std::move(inputControllers)),
      abilities_(std::move(abilities)) {}

std::shared_ptr<core::participants::IGameParticipant> CarPlayerFactory::Create() {
    // The cast gives null both for another config type and for an unset PlayerConfig, so one check
    // covers the two cases.
    auto playerConfig = std::dynamic_pointer_cast<match::CarPlayerConfig>(gameMode_->PlayerConfig);
    if (!playerConfig) throw std::invalid_argument("The player config for this game mode should be CarPlayerConfig.");
    // Without devices (tests, tools) the model is only written by whoever holds it.
    std::unique_ptr<input::BaseInputController> input =
        inputControllers_ ? inputControllers_->Create(inputModel_) : std::make_unique<input::BaseInputController>(inputModel_);

    // A missing spawn zone and a zone with no free point both end up as an empty optional and meet
    // the same throw.
    const std::optional<match::SpawnPoint> point = spawnPoints_ ? spawnPoints_->GetFreeSpawnPoint(true) : std::nullopt;
    if (!point) throw std::runtime_error("player: the scene has no spawn point");
    const std::shared_ptr<const core::config::CarConfig> carConfig = cars_ ? cars_->EquippedCar() : nullptr;
    if (!carConfig) throw std::runtime_error("player: no car is equipped");

    engine::scene::GameObject& object = CreatePlayerView(*carConfig, point->Position, point->Rotation);

    // A copy, so a car with its own health file replaces the values for this build only and leaves
    // the game mode's config unchanged.
    car::HealthConfig healthConfig = playerConfig->HealthConfig;
    if (carConfig->OverrideHealth) {
        healthConfig = car::CarPartsConfigLoader(services_.AssetsRoot()).LoadHealth(carConfig->HealthConfigId);
    }
    auto health = std::make_shared<car::HealthModel>(healthConfig);
    if (clock_) {
        // The lambda holds its own share of the clock, so the time source lives as long as the
        // health model can ask for it.
        health->SetClock([clock = clock_] { return clock->Time(); });
    }
    // The damage taker and CarPlayer get the same model, so damage taken by the scene object is
    // what CarPlayer::IsAlive sees.
    object.GetComponent<car::DamageTakerView>()->SetHealth(health);

    std::vector<std::string> problems;
    // A car without a flip-over id gets the default settings. Otherwise the id is wrapped in a
    // JSON value for the reader, and the problems it reports become warnings below without
    // stopping the build.
    const bots::FlipOverConfig flipOver =
        carConfig->FlipOverConfigId.empty()
            ? bots::FlipOverConfig{}
            : bots::BotConfigLoader(services_.AssetsRoot() / "config")
                  .ReadFlipOverConfig(engine::json::Json(carConfig->FlipOverConfigId), "FlipOverConfig", problems);
    for (const std::string& problem : problems) spdlog::warn("car {}: {}", carConfig->ID, problem);

    CarPlayer::Parts parts;
    car::BaseCarView& view = *object.GetComponent<car::BaseCarView>();
    // Takes the maximum from healthConfig after the override, so it agrees with the health model:
    // with 100 from the mode and 150 from the car's own file, both work with 150.
    parts.destruction = std::make_shared<car::CarDestructionController>(
        view.World(), view.Body(),
        car::CarPartsConfigLoader(services_.AssetsRoot()).LoadDestruction(carConfig->CarDestructionConfigId, carConfig->ID),
        healthConfig.MaxHealth);
    object.GetComponent<car::DamageTakerView>()->SetDestruction(parts.destruction);
    parts.destruction->SetEffect(DestructionEffect(object));
    parts.carObject = object.Handle();
    // The local pointer is empty after this move, so anything else that needs the health model has
    // to take its share earlier, as the damage taker does.
    parts.health = std::move(health);
    parts.input = std::move(input);
    parts.flipOver = flipOver;
    parts.vehicleConfigId = carConfig->VehicleConfig();
    parts.gameMode = gameMode_;
    parts.questEvents = questEvents_;
    parts.clock = clock_;
    // Without an abilities factory the pointer stays null and both ids stay empty. With one, the
    // jump settings come from the game mode, while nitro and shooting come from the car.
    if (abilities_) {
        parts.abilities = abilities_->Create(playerConfig->JumpConfig);
        parts.nitroConfigId = carConfig->NitroConfigId;
        parts.shootingConfigId = carConfig->ShootingConfigId;
    }
    auto player = std::make_shared<CarPlayer>(std::move(parts));
    // Has to stay last: the reset may empty the slot that the car and tuning were read from. If an
    // earlier step throws, the test drive is not used up. cars_ cannot be null here, because a
    // null source has no car and already threw above.
    cars_->TryResetTestDrive();
    return player;
}

engine::scene::GameObject& CarPlayerFactory::CreatePlayerView(const core::config::CarConfig& car, const engine::Vec3& position,
                                                              const engine::Quat& rotation) {
    // Loaded before the object is created, so a failed load leaves no empty car in the scene. A
    // vehicle id of "buggy" reads vehicles/buggy.json under the assets root.
    const auto vehicleConfig =
        vehicle::VehicleConfigLoader::LoadFile(services_.AssetsRoot() / "vehicles" / (car.VehicleConfig() + ".json"));
    engine::scene::GameObject& object = scene_.CreateObject("PlayerCar");
    // Built inactive, so every component has its designer fields before it wakes.
    object.SetActive(false);
    object.SetTag("Player");
    auto& view = object.AddComponent<car::BaseCarView>(services_);
    view.Build(vehicleConfig, position, rotation, gameMode_->EnableSkidMarks);
    // Tuning is loaded through the config and customizer of the built vehicle, so it must follow
    // Build. An empty string skips the step and keeps the vehicle as built.
    const std::string tuning = cars_->EquippedTuning();
    if (!tuning.empty()) {
        vehicle::ArcadeVehicleStateService service(view.Instance().Config(), view.Instance().Customizer());
        service.Load(tuning);
    }
    object.AddComponent<car::DamageTakerView>();

    // A child of the car, so the configured position is relative to the car and the anchor moves
    // with it.
    engine::scene::GameObject& anchor = scene_.CreateObject("CameraOrbit", &object);
    anchor.GetTransform().SetLocalPosition(car.CameraOrbitPosition);
    anchor.GetTransform().SetLocalRotation(engine::Quat::Identity());

    // Added while the object is still inactive, so the source that plays on awake already has its
    // fields when SetActive(true) wakes it.
    if (gameMode_->EnablePlayerAudio) AddAudio(object, view, car);
    object.SetActive(true);
    return object;
}

car::CarDestructionController::Effect CarPlayerFactory::DestructionEffect(engine::scene::GameObject& car) {
    // Fire and smoke left where the car burst (world-space particles).
    engine::scene::GameObject& effect = scene_.CreateObject("DestructionEffect", &car);
    // Turns the effect's forward axis upwards. The second axis is Forward because it must not be
    // parallel to the first.
    effect.GetTransform().SetLocalRotation(engine::Quat::LookRotation(engine::Vec3::Up(), engine::Vec3::Forward()));
    auto& emitter = effect.AddComponent<engine::world::ParticleEmitter>(services_);
    // With playOnAwake off and a rate of 0, particles come only from an explicit Burst. Each one
    // lives 1.2, growing from 0.8 to 2.0 while its colour fades to zero alpha.
    emitter.ReadFields(nlohmann::json{{"playOnAwake", false}, {"rate", 0.0},        {"speed", 6.0},
                                      {"speedRandomness", 0.6}, {"coneAngle", 80.0}, {"lifetime", 1.2},
                                      {"startSize", 0.8},   {"endSize", 2.0},     {"startColor", {1.0, 0.55, 0.1, 1.0}},
                                      {"endColor", {0.15, 0.15, 0.15, 0.0}},          {"gravity", {0.0, 2.0, 0.0}},
                                      {"maxParticles", 128}});
    // Looked up at each use: the effect may be gone with its car.
    const engine::scene::ObjectHandle handle = effect.Handle();
    // Captures the handle by value, since the hooks are called long after this function has
    // returned.
    auto find = [handle]() -> engine::world::ParticleEmitter* {
        engine::scene::GameObject* object = handle.Get();
        return object != nullptr ? object->GetComponent<engine::world::ParticleEmitter>() : nullptr;
    };
    car::CarDestructionController::Effect hooks;
    // The position passed in is ignored: the emitter sits on a child of the car and is already
    // where the car is.
    hooks.burst = [find](const engine::Vec3&, int count) {
        if (engine::world::ParticleEmitter* particles = find()) particles->Burst(count);
    };
    hooks.stop = [find] {
        if (engine::world::ParticleEmitter* particles = find()) particles->Stop(true);
    };
    return hooks;
}

void CarPlayerFactory::AddAudio(engine::scene::GameObject& object, car::BaseCarView& view, const core::config::CarConfig& car) {
    auto& source = object.AddComponent<engine::world::AudioSourceComponent>(services_);
    // A distance of zero or less counts as unset: 0 becomes 50, while 80 stays 80.
    nlohmann::json fields = {{"synth", "EngineHum"},
                             {"loop", true},
                             {"spatialBlend", 1.0},
                             {"maxDistance", car.AudioConfig.MaxEngineDistance > 0 ? car.AudioConfig.MaxEngineDistance : 50.0f},
                             {"playOnAwake", true}};
    source.ReadFields(fields);
    // Built from the source and the view, so both must exist first. The view receives a bare
    // pointer; the component itself belongs to the car object.
    auto& sound = object.AddComponent<car::SimpleEngineSound>(source, view);
    view.SetEngineSound(&sound);
}

}  // namespace gameplay::player
