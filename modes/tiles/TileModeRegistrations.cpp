/*
 * Tells the container how to build the parts of a tile mode, each as a singleton. The lambdas
 * fetch what they need from the resolver when the container calls them. The shooters and the prey
 * bots get the same ExplodableTilesModel, so they share one list of standing tiles and one
 * TilesExploded event.
 */
#include "modes/tiles/TileModeRegistrations.h"

#include "core/timers/TimerFactory.h"
#include "core/utilities/RandomSource.h"
#include "gameplay/bots/LevelNavMesh.h"
#include "modes/tiles/BombShooter.h"
#include "modes/tiles/ExplodableTileFallController.h"
#include "modes/tiles/PreyBot.h"

namespace modes::tiles {

using engine::di::Lifetime;
using engine::di::Resolver;

void RegisterTileMode(engine::di::ContainerBuilder& builder, engine::world::PhysicsScene* physics,
                      engine::scene::SceneManager& scene, BombRootView* bombRoot) {
    // The lambda below outlives this call and holds bare pointers, so the scene, the physics and
    // the bomb root must live as long as the bombs use them.
    engine::scene::SceneManager* scenePtr = &scene;
    builder.Register<HunterBombPool>(Lifetime::Singleton);
    builder.Register<HunterBombPoolFactory>(Lifetime::Singleton, [physics, scenePtr, bombRoot](Resolver& r) {
        // The navmesh is optional: without it, blasts still break pieces but add no obstacle.
        // BombWorld keeps only a bare pointer to the mesh, so the LevelNavMesh must outlive the
        // bombs.
        std::shared_ptr<gameplay::bots::LevelNavMesh> nav = r.TryResolve<gameplay::bots::LevelNavMesh>();
        return std::make_shared<HunterBombPoolFactory>(r.Resolve<HunterBombPool>(), *r.Resolve<core::timers::TimerFactory>(),
                                                       bombRoot, BombWorld{physics, nav ? &nav->Mesh() : nullptr, scenePtr});
    });
    builder.Register<ExplodableTilesModel>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<ExplodableTilesModel>(*r.Resolve<ExplodableTilesRootView>(),
                                                      *r.Resolve<core::utilities::RandomSource>());
    });
    builder.Register<BombShooterFactory>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<BombShooterFactory>(r.Resolve<HunterBombPoolFactory>(), *r.Resolve<core::timers::TimerFactory>(),
                                                    r.Resolve<ExplodableTilesModel>(),
                                                    *r.Resolve<core::utilities::RandomSource>());
    });
    // Registered under the base type, so whoever asks for a BotFactory gets prey bots.
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<PreyBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(), r.Resolve<ExplodableTilesModel>());
    });
    builder.Register<ExplodableTileFallController>(Lifetime::Singleton, [](Resolver& r) {
        // Asking for the interface lets each mode bring its own fall height.
        return std::make_shared<ExplodableTileFallController>(*r.Resolve<const ITileDestructionConfig>(),
                                                              *r.Resolve<ExplodableTilesRootView>());
    });
}

}  // namespace modes::tiles
