#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/sdk/Language.h"
#include "core/utilities/RandomSource.h"
#include "engine/loop/Clock.h"
#include "gameplay/bots/Bot.h"
#include "gameplay/bots/BotCarChooser.h"
#include "gameplay/bots/BotCarConfigList.h"
#include "gameplay/bots/BotLogicConfig.h"
#include "gameplay/bots/LevelNavMesh.h"

namespace engine::scene {
class SceneManager;
}
namespace engine::world {
class WorldServices;
}
namespace gameplay::match {
class BaseGameModeConfig;
class ISpawnZone;
}

namespace gameplay::bots {

// What every bot of a match is built from.
struct BotFactoryContext {
    std::shared_ptr<const BotCarConfigList> Pool;
    std::shared_ptr<const BotLogicConfig> LogicConfig;
    std::shared_ptr<const match::BaseGameModeConfig> ModeConfig;
    match::ISpawnZone* SpawnZone = nullptr;  // none: bots start at the origin
    engine::scene::SceneManager* Scene = nullptr;
    engine::world::WorldServices* Services = nullptr;
    core::utilities::RandomSource* Random = nullptr;
    std::shared_ptr<core::gametime::GameTimeModel> GameTime;
    std::shared_ptr<engine::Clock> Clock;
    // The path bots' mesh; none, or an empty mesh, gives line steering with a warning.
    std::shared_ptr<LevelNavMesh> NavMesh;
    std::filesystem::path VehiclesDirectory;  // assets/vehicles
    core::sdk::LanguageType Language = core::sdk::LanguageType::English;
    // The remote switch "new_car_configs_enabled".
    bool UseAlternativeVehicleConfigs = false;
};

// Builds each bot of a match: a pool car (every car once in random order, then in pool
// order), its car object at a free start point with a random colour, its health, its
// steering and its name.
class BaseBotFactory {
public:
    explicit BaseBotFactory(BotFactoryContext context);

    // None (logged) when the pool is empty or the car cannot be built.
    std::optional<BotModel> Create(const BotCarConfig* car = nullptr);
    // The car object of a bot at a pose; null (logged) when its vehicle cannot be built.
    BotView* CreateBotView(const BotCarConfig& car, const engine::Vec3& position, const engine::Quat& rotation);

    const BotFactoryContext& Context() const { return context_; }

private:
    void ApplyRandomLook(const BotCarConfig& car, BotView& view);

    BotFactoryContext context_;
    BotCarChooser chooser_;
    int created_ = 0;
};

// The mode's bot kind: BaseBotFactory's bots as they are (they wait for targets). Modes
// with their own bots derive from it.
class BotFactory {
public:
    explicit BotFactory(std::shared_ptr<BaseBotFactory> base) : base_(std::move(base)) {}
    virtual ~BotFactory() = default;

    virtual std::shared_ptr<Bot> Create(const BotCarConfig* car = nullptr);

protected:
    std::optional<BotModel> CreateBaseBotModel(const BotCarConfig* car) { return base_->Create(car); }
    BaseBotFactory& Base() { return *base_; }

private:
    std::shared_ptr<BaseBotFactory> base_;
};

}  // namespace gameplay::bots
