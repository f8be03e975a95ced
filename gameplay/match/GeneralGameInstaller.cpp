/*
 * Fills the match scene's container with what the game modes share. Inject first runs the core,
 * input and marker installers, then searches the scene for views, and finally registers factories
 * that run when something resolves them. Most of the controllers get their turn through the entry
 * point's list; ResolveNonLazy builds three more objects that this list does not hold. Parts that
 * may be absent are fetched with TryResolve and reach their users as null or as a default.
 */
#include "gameplay/match/GeneralGameInstaller.h"

#include "core/gametime/CursorController.h"
#include "core/gametime/PauseController.h"
#include "core/install/CoreModelsInstaller.h"
#include "core/participants/PlayerCounterController.h"
#include "core/stats/CoreLoopEndController.h"
#include "core/stats/MatchResultStatUpdateController.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/input/PlayerInputInstaller.h"
#include "gameplay/markers/OffScreenMarkersController.h"
#include "gameplay/markers/OffScreenMarkersInstaller.h"
#include "gameplay/match/BaseResurrectionController.h"
#include "gameplay/match/GameAudioController.h"
#include "gameplay/match/GameModeUpdateController.h"
#include "gameplay/match/GeneralGameEntryPoint.h"
#include "gameplay/match/HintPanelView.h"
#include "gameplay/match/MatchEndReporter.h"
#include "gameplay/match/MatchRatingRewardController.h"
#include "gameplay/match/MatchRewardController.h"
#include "gameplay/match/PlayersCollisionController.h"
#include "gameplay/match/PlayersRespawnController.h"
#include "gameplay/match/SpawnPointRootView.h"
#include "gameplay/match/StartGameController.h"

namespace gameplay::match {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// Searches the root objects in scene order and returns the first match, so with two components of
// the same type the one under the earlier root wins. Null when there is none.
template <typename T>
T* FindInScene(engine::scene::SceneManager& scene) {
    for (engine::scene::GameObject* root : scene.RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

}  // namespace

void GeneralGameInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    core::install::CoreModelsInstaller::InstallMatchScene(builder);
    input::PlayerInputInstaller::InstallMatchScene(builder);
    markers::OffScreenMarkersInstaller::InstallMatchScene(builder, services_->Render());
    // The deleter does nothing because the services belong to the caller that gave them to this
    // installer. A normal shared_ptr would delete them when the last holder lets go.
    builder.RegisterInstance(std::shared_ptr<engine::world::WorldServices>(services_, [](engine::world::WorldServices*) {}));

    SpawnPointRootView* spawnRoot = FindInScene<SpawnPointRootView>(Scene());
    MusicPlayer* music = FindInScene<MusicPlayer>(Scene());
    // Registered under its interface only when the scene has one, so users have to cope with its
    // absence. The panel is owned by its scene object, hence the empty deleter, as with the spawn
    // root below.
    if (HintPanelView* hint = FindInScene<HintPanelView>(Scene())) {
        builder.RegisterInstance(std::shared_ptr<HintPanelView>(hint, [](HintPanelView*) {})).As<IHintPanel>();
    }
    if (spawnRoot != nullptr) {
        builder.RegisterInstance(std::shared_ptr<SpawnPointRootView>(spawnRoot, [](SpawnPointRootView*) {}));
    }

    // The config is optional: without one the model starts from a default-constructed
    // ResurrectionConfig. The timer factory may be null as well.
    builder.Register<ResurrectionModel>(Lifetime::Singleton, [](Resolver& r) {
        std::shared_ptr<ResurrectionConfig> config = r.TryResolve<ResurrectionConfig>();
        return std::make_shared<ResurrectionModel>(config ? *config : ResurrectionConfig{},
                                                   r.TryResolve<core::timers::TimerFactory>());
    });
    builder.Register<PlayersRespawnController, core::participants::PlayersModel, ISpawnZoneProvider>(Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The model is a singleton of its own so that the controller registered next works on the same
    // instance as anyone else who resolves it.
    builder.Register<PlayersCollisionModel>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<PlayersCollisionModel>(r.Resolve<BaseGameModeConfig>(),
                                                       r.Resolve<core::participants::PlayersModel>());
    });
    builder.Register<PlayersCollisionController, PlayersCollisionModel, engine::Clock>(Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The music pointer was found during Inject and is captured raw; it is null in a scene without
    // a MusicPlayer. The pause model may be null too, while the other dependencies are required.
    builder.Register<GameAudioController>(Lifetime::Scoped, [music](Resolver& r) {
        return std::make_shared<GameAudioController>(
            r.Resolve<core::state::MatchStateModel>(), r.Resolve<core::participants::PlayersModel>(), music,
            r.TryResolve<core::gametime::PauseModel>(), r.Resolve<core::utilities::RandomSource>(), r.Resolve<engine::Clock>());
    });
    // IMatchEndState is optional: a mode that registers none simply adds nothing of its own to the
    // end-of-match hash.
    builder.Register<MatchEndReporter>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<MatchEndReporter>(r.Resolve<core::state::MatchStateModel>(),
                                                  r.Resolve<core::state::MatchResultModel>(),
                                                  r.Resolve<core::participants::PlayersModel>(),
                                                  r.Resolve<core::currency::CurrencyModel>(), r.Resolve<engine::Clock>(),
                                                  r.TryResolve<IMatchEndState>());
    });
    // The list's order is the order in which the controllers are added, and a braced list is
    // evaluated left to right, so they are also requested in that order. Moving an entry changes
    // both. Resolve marks the controllers that each match must have; TryResolve gives null for
    // those a mode may leave out, and the entry point drops the nulls.
    builder.RegisterEntryPoint<GeneralGameEntryPoint>([](Resolver& r) {
        return std::make_shared<GeneralGameEntryPoint>(std::initializer_list<std::shared_ptr<core::scopes::IController>>{
            r.Resolve<core::gametime::CursorController>(), r.Resolve<core::gametime::PauseController>(),
            r.TryResolve<MatchRewardController>(), r.TryResolve<MatchRatingRewardController>(),
            r.TryResolve<StartGameController>(), r.TryResolve<GameModeUpdateController>(), r.Resolve<GameAudioController>(),
            r.Resolve<core::participants::PlayerCounterController>(), r.Resolve<core::stats::MatchResultStatUpdateController>(),
            r.Resolve<core::stats::CoreLoopEndController>(), r.TryResolve<BaseResurrectionController>(),
            r.Resolve<markers::OffScreenMarkersController>()});
    });
}

// Nothing in the entry point's list asks for these three, so they are built here. The reporter,
// for example, subscribes to the match events and starts its time measurement in its constructor;
// built late, it would miss deaths and measure too short a run.
void GeneralGameInstaller::ResolveNonLazy(Resolver& resolver) {
    resolver.Resolve<PlayersRespawnController>();
    resolver.Resolve<PlayersCollisionController>();
    resolver.Resolve<MatchEndReporter>();
}

}  // namespace gameplay::match
