/*
 * Registers the factories that together make up the player's abilities. The HUD takes the touch
 * view, the gun takes the HUD as its shooting interface, and the abilities factory takes the gun
 * and uses the HUD as its nitro gauge. The rewarded ads serve both the touch view and the nitro
 * refill. The factories keep pointers to the world services and the scene manager, so both must
 * outlive their use.
 */
#include "gameplay/abilities/AbilitiesInstaller.h"

#include "core/gametime/PauseModel.h"
#include "core/participants/BasePlayerModel.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/abilities/AbilitiesHudView.h"
#include "gameplay/abilities/CameraShootingAim.h"
#include "gameplay/abilities/CarNitroRewardAdController.h"
#include "gameplay/abilities/PlayerAbilitiesFactory.h"
#include "gameplay/abilities/RewardAdGateway.h"
#include "gameplay/abilities/SceneExplosionEffects.h"
#include "gameplay/car/DamageTakerView.h"

namespace gameplay::abilities {

using engine::di::Lifetime;
using engine::di::Resolver;

void AbilitiesInstaller::InstallPlayerAbilities(engine::di::ContainerBuilder& builder,
                                                engine::world::WorldServices& services,
                                                engine::scene::SceneManager& scene) {
    engine::world::WorldServices* world = &services;
    engine::scene::SceneManager* sceneManager = &scene;
    builder.Register<IRewardedAds>(Lifetime::Scoped, [](Resolver&) { return std::make_shared<RewardAdGateway>(); });
    builder.Register<MobileInputView>(Lifetime::Scoped, [world, sceneManager](Resolver& r) {
        return std::make_shared<MobileInputView>(*sceneManager, *world, *r.Resolve<engine::input::InputSystem>(),
                                                 r.TryResolve<IRewardedAds>(), MobileInputView::Settings{});
    });
    // One view answers for the input HUD, the nitro gauge and the shooting HUD, so a keyboard or
    // touch choice made through the first also decides where nitro values go.
    builder.Register<AbilitiesHudView>(Lifetime::Scoped, [world, sceneManager](Resolver& r) {
        return std::make_shared<AbilitiesHudView>(*sceneManager, *world, r.Resolve<MobileInputView>());
    }).As<input::IInputHudView, INitroUIView, IShootingHud>();
    builder.Register<VehicleShootController>(Lifetime::Scoped, [world, sceneManager](Resolver& r) {
        // Turns a physics owner id into the damage taker on that object. It gives null when there
        // is no physics scene, no object for the id or no such component, so callers must expect
        // null.
        ExplosionController::DamageLookup damage = [world](std::uint64_t owner) -> car::DamageTakerView* {
            engine::scene::GameObject* object =
                world->Physics() != nullptr ? world->Physics()->ObjectFromOwner(owner) : nullptr;
            return object != nullptr ? object->GetComponent<car::DamageTakerView>() : nullptr;
        };
        return std::make_shared<VehicleShootController>(
            std::make_shared<CameraShootingAim>(r.TryResolve<core::participants::CameraModel>()),
            r.Resolve<input::InputProviderModel>(), r.Resolve<IShootingHud>(),
            std::make_shared<SceneExplosionEffects>(*sceneManager, *world), std::move(damage));
    });
    builder.Register<PlayerAbilitiesFactory>(Lifetime::Scoped, [world](Resolver& r) {
        auto input = r.Resolve<input::InputProviderModel>();
        auto timers = r.Resolve<core::timers::TimerFactory>();
        auto quests = r.Resolve<core::gameplayevents::QuestEventBus>();
        auto gameTime = r.TryResolve<core::gametime::GameTimeModel>();
        auto shooting = r.Resolve<VehicleShootController>();
        auto gauge = r.Resolve<INitroUIView>();
        // The shared objects are resolved once above and copied into this function, which fills a
        // fresh Services on each call. It does not capture the resolver, so it can run after this
        // factory has returned.
        return std::make_shared<PlayerAbilitiesFactory>([=] {
            PlayerCarAbilities::Services s;
            s.input = input;
            s.timers = timers;
            s.quests = quests;
            s.gameTime = gameTime;
            s.shooting = shooting;
            s.gauge = gauge;
            s.configDirectory = world->AssetsRoot() / "config";
            // Without a physics scene each name maps to -1.
            s.layers = [world](std::string_view name) {
                return world->Physics() != nullptr ? world->Physics()->NameToLayer(name) : -1;
            };
            return s;
        });
    });
    // No other registration here asks for this controller; it works by listening to the input
    // model.
    builder.RegisterEntryPoint<CarNitroRewardAdController>([](Resolver& r) {
        return std::make_shared<CarNitroRewardAdController>(
            r.Resolve<input::InputProviderModel>(), r.Resolve<core::gametime::PauseModel>(),
            r.Resolve<core::participants::PlayerModel>(), r.Resolve<IRewardedAds>(),
            r.Resolve<core::timers::TimerFactory>());
    });
}

}  // namespace gameplay::abilities
