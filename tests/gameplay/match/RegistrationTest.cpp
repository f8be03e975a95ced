/*
 * Checks which spawn zone, rating controller and reward controller the mode installer registers
 * for a given configuration. Each case builds a configuration, registers by hand the core models
 * the controllers may need, lets the installer add its own registrations, and then resolves the
 * interfaces from the finished scope. The concrete type behind each interface is the result under
 * test. Spawning and rating are matched by exact class, so a subclass is treated like an unknown
 * configuration.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/currency/CurrencyModel.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/GameTimeModel.h"
#include "core/participants/PlayersModel.h"
#include "core/progressionservices/RatingModel.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "core/stats/GameStatsModel.h"
#include "core/timers/TimerModel.h"
#include "engine/di/LifetimeScope.h"
#include "engine/store/PreferenceStore.h"
#include "engine/world/WorldServices.h"
#include "gameplay/match/BaseGameModeInstaller.h"
#include "gameplay/match/CircleSpawnPointsProvider.h"
#include "gameplay/match/PlacementRatingMatchRewardController.h"
#include "gameplay/match/PresetSpawnPointsProvider.h"
#include "gameplay/match/ResurrectionModel.h"
#include "gameplay/match/TimeBasedMatchRewardController.h"
#include "gameplay/match/TimeRatingMatchRewardController.h"
#include "tests/gameplay/match/MatchFakes.h"

namespace gameplay::match {
namespace {

// Subclasses of the exact classes the installer tests for.
class ArenaCircle final : public CircleSpawningConfig {};
class SeasonPlacement final : public PlacementRatingRewardConfig {};

// None means that no spawn zone is registered at all, which is a valid outcome. Rating has no such
// value, because a rating controller is expected in every case.
enum class Provider { None, Circle, Preset };
enum class Rating { Placement, Time };

struct RegistrationCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::shared_ptr<BaseSpawningModeConfig> spawning;
    // May be null, which stands for a mode without a rating configuration.
    std::shared_ptr<RatingRewardConfig> rating;
    // Picks the time-based mode configuration, which in turn decides the expected reward
    // controller.
    bool race;
    Provider expectedProvider;
    Rating expectedRating;
};

class Registration : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(Registration, ProvidersAndRatingFollowTheExactConfigurationClass) {
    const RegistrationCase& c = GetParam();
    // Both branches end up behind a base pointer, so the installer can tell a race only from the
    // object's runtime type.
    std::shared_ptr<BaseGameModeConfig> config =
        c.race ? std::make_shared<TimeBasedGameModeConfig>() : std::make_shared<BaseGameModeConfig>();
    config->ID = "arena";
    config->PlayerConfig = std::make_shared<CarPlayerConfig>();
    config->SpawningModeConfig = c.spawning;
    config->RatingRewardConfig = c.rating;

    // Declared before the scene manager, which is built from it, and so destroyed after it.
    const engine::scene::ComponentRegistry registry;
    engine::scene::SceneManager scene(engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry);
    engine::world::WorldServices services;
    // The installer is a scene component, so it needs a scene object to live on. It gets its
    // configuration before Inject, which registers according to it.
    auto& installer = scene.CreateObject("Mode").AddComponent<BaseGameModeInstaller>(services);
    installer.SetConfig(config);

    engine::di::ContainerBuilder builder;
    // One clock instance serves both the container and the game time model, so the two cannot
    // drift apart.
    auto clock = std::make_shared<engine::Clock>();
    builder.RegisterInstance(clock);
    builder.RegisterInstance(std::make_shared<core::utilities::RandomSource>());
    builder.RegisterInstance(std::make_shared<core::participants::PlayersModel>());
    builder.RegisterInstance(std::make_shared<core::state::MatchResultModel>());
    builder.RegisterInstance(std::make_shared<core::progressionservices::RatingModel>());
    builder.RegisterInstance(std::make_shared<core::gametime::GameTimeModel>(clock));
    builder.RegisterInstance(std::make_shared<core::gameplayevents::QuestEventBus>());
    builder.RegisterInstance(std::make_shared<core::stats::GameStatsModel>());
    builder.RegisterInstance(std::make_shared<ResurrectionModel>(ResurrectionConfig{}));
    // The currency model sits on an in-memory store, so a run neither reads nor leaves saved data.
    builder.RegisterInstance(std::make_shared<core::currency::CurrencyModel>(
        std::make_shared<core::config::CurrencyConfigList>(),
        std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory())));
    builder.RegisterInstance(std::make_shared<core::state::MatchStateModel>(
        config, std::make_shared<core::stats::GameStatsModel>(),
        std::make_shared<core::timers::TimerFactory>(std::make_shared<core::timers::TimerModel>()),
        std::make_shared<core::state::NullMatchStartReporter>()));
    // Inject adds to the same builder that holds the core models. Build then takes the builder
    // over, so every registration must be done before that line.
    installer.Inject(builder);
    auto scope = engine::di::LifetimeScope::Build(std::move(builder));

    // TryResolve is used because a missing zone is a legal result here: it comes back as an empty
    // pointer, which the None case checks.
    std::shared_ptr<ISpawnZone> zone = scope->TryResolve<ISpawnZone>();
    switch (c.expectedProvider) {
        case Provider::None: EXPECT_FALSE(zone); break;
        case Provider::Circle: EXPECT_TRUE(std::dynamic_pointer_cast<CircleSpawnPointsProvider>(zone)); break;
        case Provider::Preset: EXPECT_TRUE(std::dynamic_pointer_cast<PresetSpawnPointsProvider>(zone)); break;
    }
    std::shared_ptr<MatchRatingRewardController> rating = scope->Resolve<MatchRatingRewardController>();
    if (c.expectedRating == Rating::Placement) {
        EXPECT_TRUE(std::dynamic_pointer_cast<PlacementRatingMatchRewardController>(rating));
    } else {
        EXPECT_TRUE(std::dynamic_pointer_cast<TimeRatingMatchRewardController>(rating));
    }
    // The cast succeeds only for the time-based controller, so this one comparison covers both
    // directions: a race must have it and any other mode must not.
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<TimeBasedMatchRewardController>(scope->Resolve<MatchRewardController>())),
              c.race);
    // Compares pointers: the scope must hand out the very object given to SetConfig, not an equal
    // copy.
    EXPECT_EQ(scope->Resolve<BaseGameModeConfig>(), config);
    // The configuration is also the bot count provider. The cast brings both sides to the same
    // interface type, since a base part may have another address than the whole object.
    EXPECT_EQ(scope->Resolve<IBotCountProvider>().get(), static_cast<IBotCountProvider*>(config.get()));
}

// The subclass row shows the exact match at work: ArenaCircle is a CircleSpawningConfig, yet it
// gets no zone, and SeasonPlacement gets the time rating instead of placement. A null rating ends
// at the time rating as well, so that one is the fallback, while spawning has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Registration,
    ::testing::Values(
        RegistrationCase{"CircleAndPlacement", std::make_shared<CircleSpawningConfig>(),
                         std::make_shared<PlacementRatingRewardConfig>(), false, Provider::Circle, Rating::Placement},
        RegistrationCase{"PresetAndTimeInARace", std::make_shared<PresetPointsSpawningModeConfig>(),
                         std::make_shared<TimeRatingRewardConfig>(), true, Provider::Preset, Rating::Time},
        RegistrationCase{"SubclassesAreNotTheExactClass", std::make_shared<ArenaCircle>(), std::make_shared<SeasonPlacement>(),
                         false, Provider::None, Rating::Time},
        RegistrationCase{"NoRatingConfigurationFallsBackToTime", std::make_shared<PresetPointsSpawningModeConfig>(), nullptr,
                         false, Provider::Preset, Rating::Time}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gameplay::match
