/*
 * Assembles bots from a shared context. BaseBotFactory::Create chooses a car and a start pose, has
 * CreateBotView build the scene object, then wires health, steering, input and name into a
 * BotModel. The model holds the view by handle, and one health model is shared between the bot and
 * its damage taker. BotFactory wraps that model in a Bot. A missing car or a failed vehicle config
 * ends the chain early with an empty result.
 */
#include "gameplay/bots/BaseBotFactory.h"

#include <spdlog/spdlog.h>

#include "core/config/Constants.h"
#include "core/gametime/GameTimeModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldLabelComponent.h"
#include "engine/world/WorldServices.h"
#include "gameplay/bots/LineSteering.h"
#include "gameplay/bots/PathSteering.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/car/DamageTakerView.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/ISpawnZone.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::bots {
namespace {

constexpr float kNameHeight = 1.8f;  // metres above the car's origin

}  // namespace

BaseBotFactory::BaseBotFactory(BotFactoryContext context)
    : context_(std::move(context)), chooser_(context_.Pool->BotConfigs) {
    if (context_.Pool->BotConfigs.empty()) spdlog::error("Bot car pool is empty: this match gets no bots");
}

std::optional<BotModel> BaseBotFactory::Create(const BotCarConfig* car) {
    // A car passed in by the caller bypasses the chooser, so the pool's order does not advance.
    if (!car) car = chooser_.Next(*context_.Random);
    if (!car) return std::nullopt;
    // The default pose stays in use when there is no spawn zone or the zone has no free point.
    match::SpawnPoint spawn;
    if (context_.SpawnZone) {
        if (auto point = context_.SpawnZone->GetFreeSpawnPoint(false)) spawn = *point;
    }
    BotView* view = CreateBotView(*car, spawn.Position, spawn.Rotation);
    if (!view) return std::nullopt;

    BotModel model;
    model.LogicConfig = context_.LogicConfig;
    model.FlipOverConfig = car->CarFlipOverConfig;
    model.View = view->HandleAs<BotView>();
    model.HealthModel = std::make_shared<car::HealthModel>(car::HealthConfig{});
    // The health model gets its time from the match clock. The lambda holds a shared pointer, so
    // the clock lives as long as the model needs it.
    if (context_.Clock) {
        model.HealthModel->SetClock([clock = context_.Clock] { return clock->Time(); });
    }
    // Damage goes to the same model the bot listens to for its death; a separate one would leave
    // the bot alive whatever hits it.
    view->DamageTaker->SetHealth(model.HealthModel);
    // Every logic type other than Line asks for path steering, so a newly added type would too.
    const bool path = context_.LogicConfig->BotLogicType != BotLogicType::Line;
    std::unique_ptr<BotSteering> steering;
    if (path && context_.NavMesh && !context_.NavMesh->Mesh().IsEmpty()) {
        // The steering is built on the mesh inside NavMesh, so the model shares ownership of it
        // for the bot's lifetime.
        model.NavMesh = context_.NavMesh;
        steering = std::make_unique<PathSteering>(*context_.LogicConfig, *context_.Random, context_.NavMesh->Mesh());
    } else {
        if (path) spdlog::warn("Bot {}: no navmesh for path steering; it drives in straight lines", created_);
        steering = std::make_unique<LineSteering>(*context_.LogicConfig, *context_.Random);
    }
    model.InputModel = std::make_shared<input::InputProviderModel>();
    // The controller belongs to the bot and may outlive the scene object. It therefore looks the
    // car up through a handle on each tick and reports a default state once the view is gone or
    // not built.
    auto carHandle = view->HandleAs<BotView>();
    model.InputController = std::make_unique<BaseBotInputController>(
        model.InputModel, std::move(steering),
        [carHandle] {
            const BotView* bot = carHandle.Get();
            return bot && bot->CarView && bot->CarView->IsBuilt() ? CarStateOf(bot->CarView->Vehicle()) : BotCarState{};
        },
        [gameTime = context_.GameTime] { return gameTime ? gameTime->DeltaTime() : 0.0f; });
    model.GameTimeModel = context_.GameTime;
    model.Clock = context_.Clock;
    model.VehicleConfig = car->VehicleConfig();
    model.Name = context_.Pool->NamesGenerator.Generate(context_.Language, *context_.Random);
    // The label exists only for cars with a name template, while the name itself is stored in the
    // model either way.
    if (view->NameTextView) view->NameTextView->SetText(model.Name);
    return model;
}

BotView* BaseBotFactory::CreateBotView(const BotCarConfig& car, const engine::Vec3& position,
                                       const engine::Quat& rotation) {
    // Works on a copy, because the alternative-config switch changes which vehicle id
    // VehicleConfig returns and the pool entry is const.
    BotCarConfig chosen = car;
    chosen.UseAlternativeVehicleConfig = context_.UseAlternativeVehicleConfigs;
    const std::string vehicleId = chosen.VehicleConfig();
    std::shared_ptr<const vehicle::ArcadeVehicleConfig> vehicleConfig;
    // The vehicle file is loaded before anything is created in the scene, so a failure leaves no
    // half-built object behind and uses up no bot number.
    try {
        vehicleConfig = vehicle::VehicleConfigLoader::LoadFile(context_.VehiclesDirectory / (vehicleId + ".json"));
    } catch (const std::exception& error) {
        spdlog::error("Bot car '{}' cannot be built: {}", vehicleId, error.what());
        return nullptr;
    }
    engine::scene::GameObject& object = context_.Scene->CreateObject("Bot " + std::to_string(created_++));
    object.SetTag(std::string(core::config::Constants::BOT_TAG));
    auto& carView = object.AddComponent<car::BaseCarView>(*context_.Services);
    const bool skidmarks = context_.ModeConfig ? context_.ModeConfig->EnableBotSkidMarks : false;
    carView.Build(vehicleConfig, position, rotation, skidmarks);
    if (engine::world::PhysicsScene* physics = context_.Services->Physics()) {
        // A negative index means the scene has no layer for bots; the car then keeps the layer it
        // has.
        if (const int botLayer = physics->NameToLayer(core::config::Constants::BOT_TAG); botLayer >= 0) {
            carView.SetLayer(botLayer);
        }
    }
    auto& view = object.AddComponent<BotView>();
    view.CarView = &carView;
    view.DamageTaker = &object.AddComponent<car::DamageTakerView>();
    // The template serves as an on/off switch here. The label starts without text, which Create
    // fills in once the name is generated.
    if (!car.NameTextTemplate.empty()) {
        engine::scene::GameObject& label = context_.Scene->CreateObject("Name", &object);
        auto& text = label.AddComponent<engine::world::WorldLabelComponent>(*context_.Services);
        text.SetOffset({0.0f, kNameHeight, 0.0f});
        view.NameTextView = &text;
    }
    ApplyRandomLook(car, view);
    return &view;
}

// Without an enabled customization the car keeps its built look and no random numbers are drawn.
// Otherwise the number of draws depends on the two glass switches, which matters wherever a seeded
// sequence has to repeat.
void BaseBotFactory::ApplyRandomLook(const BotCarConfig& car, BotView& view) {
    if (!car.CustomizationConfig || !car.CustomizationConfig->Enable) return;
    const CustomizationConfig& look = *car.CustomizationConfig;
    vehicle::ArcadeVehicleCustomizer& customizer = view.CarView->Instance().Customizer();
    customizer.SetBodyColor(context_.Random->ColorHSV());
    engine::Color glass = look.RandomGlassColor ? context_.Random->ColorHSV() : look.DefaultGlassColor;
    // Alpha is chosen apart from the colour, so a random tint can keep the configured
    // transparency, and the reverse.
    glass.a = look.RandomGlassAlpha ? context_.Random->Range(0.0f, 1.0f) : look.DefaultGlassColor.a;
    customizer.SetGlassColor(glass);
}

// Returns null when the base factory yields no model, so callers must check before using the bot.
std::shared_ptr<Bot> BotFactory::Create(const BotCarConfig* car) {
    std::optional<BotModel> model = CreateBaseBotModel(car);
    if (!model) return nullptr;
    return std::make_shared<Bot>(std::move(*model));
}

}  // namespace gameplay::bots
