#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/SennetSDK.h"
#include "core/boot/BootContext.h"
#include "core/boot/SaveRepairStep.h"
#include "core/config/GameConfig.h"
#include "core/scopes/GlobalLifetimeScope.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "platform/PlatformServices.h"

namespace engine {
class FrameLoop;
}
namespace engine::tasks {
class TaskScheduler;
}

namespace core::boot {

// The engine pieces the game runs on; all outlive the bootstrap's run.
struct EngineParts {
    engine::scene::SceneManager* scene = nullptr;
    engine::FrameLoop* loop = nullptr;
    engine::Clock* clock = nullptr;
    engine::tasks::TaskScheduler* scheduler = nullptr;
    // Where the core's scene components are registered (Boot, the scopes, the initializers).
    engine::scene::ComponentRegistry* registry = nullptr;
    // Optional: the run's mixer and the renderer's quality levels; the bootstrap makes its
    // own when absent.
    engine::audio::AudioMixer* mixer = nullptr;
    engine::render::QualitySettings* quality = nullptr;
};

struct GameBootstrapOptions {
    // The user's data folder: the save store "preferences.db" and the remote-configuration
    // override "remote_config.json".
    std::filesystem::path dataDir;
    // The assets root; the designer data is read from <assetsDir>/config and the texts from
    // <assetsDir>/localization.
    std::filesystem::path assetsDir;
    std::string bootSceneName = "boot";
    // A scene to go to after start-up instead of the menu or tutorial (--scene); empty for
    // the normal choice.
    std::string startScene;
    bool isMobile = false;
    // The device's language code; by default from the environment's locale.
    std::optional<int> systemLanguageCode;
    // Replace the parts the bootstrap would make itself (tests).
    std::unique_ptr<engine::store::PreferenceStore> store;
    std::shared_ptr<config::GameConfig> gameConfig;
    std::optional<platform::PlatformServices> platform;
};

// Starts the game from its boot scene. Making it opens the save store, reads the designer
// data, makes the platform services and registers the core's scene components ("Boot",
// "GlobalLifetimeScope", "InstallerLifetimeScope", "RemoteConfigServiceInitializer") in the
// engine's registry. Features add their registrations, scene registrations, save repair
// steps and remote defaults before StartFromBootScene. The loading bar is the Slider on the
// element "LoadingBar" of a canvas in the boot scene, the language panel's confirm button
// the Button on "LanguageSelectedButton". It must outlive the scene manager's
// objects: the components it registered use what it made.
class GameBootstrap {
public:
    GameBootstrap(EngineParts engine, GameBootstrapOptions options);
    GameBootstrap(const GameBootstrap&) = delete;
    GameBootstrap& operator=(const GameBootstrap&) = delete;

    // Queues the boot scene; the game goes on from there frame by frame.
    void StartFromBootScene();

    // Registrations of the global scope, after the core's own.
    void AddGlobalInstaller(scopes::Installer installer) { globalInstallers_.push_back(std::move(installer)); }
    // Registrations every scene scope makes first, after the core's own.
    void AddSceneInstaller(scopes::Installer installer) { sceneInstallers_.push_back(std::move(installer)); }
    // Runs before the settings repair, in the order added.
    void AddSaveRepairStep(SaveRepairStep step);
    // Further remote keys with their in-code defaults (an object of key -> value).
    void AddRemoteDefaults(const nlohmann::json& defaults);
    // Runs after a successful remote-configuration fetch, before start-up goes on.
    void AddRemoteConfigActivatedHandler(std::function<void()> handler) {
        remoteActivatedHandlers_.push_back(std::move(handler));
    }
    // Polled once per frame before the remote fetch: true once the fetch may go out (the
    // vendor's analytics provider is ready or disabled). Without a gate it goes out at once.
    void SetRemoteConfigGate(std::function<bool()> mayFetch) { remoteConfigGate_ = std::move(mayFetch); }

    SennetSDK& Sdk() { return *sdk_; }
    const std::shared_ptr<config::GameConfig>& Config() const { return gameConfig_; }
    const platform::PlatformServices& Platform() const { return platform_; }
    const std::shared_ptr<BootContext>& Context() const { return context_; }
    const std::shared_ptr<engine::render::QualitySettings>& Quality() const { return quality_; }
    const std::shared_ptr<engine::audio::AudioMixer>& Mixer() const { return mixer_; }

private:
    void RegisterComponents(engine::scene::ComponentRegistry& registry);
    scopes::GlobalLifetimeScope& AddGlobalScope(engine::scene::GameObject& owner);
    void InstallGlobal(engine::di::ContainerBuilder& builder);
    void InstallScene(engine::di::ContainerBuilder& builder);

    EngineParts engine_;
    GameBootstrapOptions options_;
    std::shared_ptr<engine::audio::AudioMixer> mixer_;
    std::shared_ptr<engine::render::QualitySettings> quality_;
    std::unique_ptr<SennetSDK> sdk_;
    std::shared_ptr<config::GameConfig> gameConfig_;
    platform::PlatformServices platform_;
    nlohmann::json remoteDefaults_;
    std::shared_ptr<BootContext> context_ = std::make_shared<BootContext>();
    std::vector<SaveRepairStep> upgradeSteps_;
    std::vector<scopes::Installer> globalInstallers_;
    std::vector<scopes::Installer> sceneInstallers_;
    std::vector<std::function<void()>> remoteActivatedHandlers_;
    std::function<bool()> remoteConfigGate_;
};

}  // namespace core::boot
