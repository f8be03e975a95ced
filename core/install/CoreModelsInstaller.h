#pragma once

#include "core/scopes/BaseInstaller.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"

namespace core::install {

// Registrations of the core's models and controllers. The global and scene parts expect
// what the game bootstrap registers (the save store, the facade's modules, GameConfig,
// the clock, the mixer, remote configuration, TutorialModel and LaunchInfo). Later features
// replace a stand-in by registering its type again (the last registration wins).
struct CoreModelsInstaller {
    // Global scope: currency, the event bus, statistics, login date, pause, global audio,
    // the language switch, random numbers, the progression and store stand-ins, and the
    // save controllers (created when the scope builds, so saved state is loaded).
    static void InstallGlobal(engine::di::ContainerBuilder& builder);
    // Every scene: match state and result, game time and GeneralEntryPoint.
    static void InstallScene(engine::di::ContainerBuilder& builder);
    // Match scenes (the general game installer): pause, cursor, the HUD player counter and
    // the per-match statistics and core-loop end. Registered, not driven: the match's entry
    // point adds them.
    static void InstallMatchScene(engine::di::ContainerBuilder& builder);
    // The menu scene: the login-day check and the core-loop start, driven by
    // CoreMenuEntryPoint until the menu feature's entry point takes them over.
    static void InstallMenuScene(engine::di::ContainerBuilder& builder);

    // Registers the "CoreMenuInstaller" scene component (InstallMenuScene on a menu object).
    static void RegisterComponents(engine::scene::ComponentRegistry& registry);
};

// Put on an object under the menu scene's InstallerLifetimeScope.
class CoreMenuInstaller : public scopes::BaseInstaller {
public:
    void Inject(engine::di::ContainerBuilder& builder) override;
};

}  // namespace core::install
