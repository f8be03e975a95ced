/*
 * Assembles the long-lived objects of a run (save store, platform facade, game configuration and
 * platform services) and hands them to the scenes in two ways. A shared context and component
 * factories let the boot scene create its Boot object, and dependency-injection installers put the
 * same objects into the global and scene scopes. Factories and installers reach back into this
 * object when they run, so it must outlive the scenes and scopes that use it. Extra repair steps,
 * remote defaults and installers have to be added before start-up gets to them.
 */
#include "core/boot/GameBootstrap.h"

#include <spdlog/spdlog.h>

#include "core/boot/Boot.h"
#include "core/boot/RemoteConfigKeys.h"
#include "core/boot/RemoteConfigServiceInitializer.h"
#include "core/config/GameConfigLoader.h"
#include "core/localization/LocalizationTable.h"
#include "core/menuservices/InterstitialPopupModel.h"
#include "core/participants/TutorialModel.h"
#include "core/sceneswitch/IUiInputReceiver.h"
#include "core/sceneswitch/SceneSwitchController.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/settings/GraphicsSettingsController.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/SettingsSaveController.h"
#include "core/settings/SettingsValidator.h"
#include "core/state/AppStateModel.h"
#include "engine/ui/Element.h"
#include "engine/world/CanvasComponent.h"

namespace core::boot {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// Shares an object the scopes do not own.
template <typename T>
std::shared_ptr<T> Borrowed(T& object) {
    // The aliasing constructor with an empty owner gives a non-null pointer that has no reference
    // count and deletes nothing. The object must therefore outlive every copy, and a weak_ptr made
    // from one is expired from the start.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

std::unique_ptr<engine::store::PreferenceStore> OpenStore(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) {
        spdlog::warn("no data folder given: the save store is kept in memory only");
        return engine::store::PreferenceStore::OpenInMemory();
    }
    return engine::store::PreferenceStore::Open(dataDir / engine::store::PreferenceStore::kDefaultFileName);
}

// Does not return null: with no folder, or a load that yields no configuration, the caller gets a
// default-constructed one, which is why gameConfig_ is dereferenced without checks elsewhere.
std::shared_ptr<config::GameConfig> LoadGameConfig(const std::filesystem::path& assetsDir) {
    if (assetsDir.empty()) {
        spdlog::warn("no assets folder given: the designer data keeps its in-code defaults");
        return std::make_shared<config::GameConfig>();
    }
    // The texts are loaded first because the configuration loader takes them as input.
    const localization::LocalizationTable texts =
        localization::LocalizationTable::LoadDirectory(assetsDir / "localization");
    config::GameConfigLoader::Result result = config::GameConfigLoader(assetsDir / "config", texts).Load();
    return result.config ? result.config : std::make_shared<config::GameConfig>();
}

// The widget on the first element of that name in a canvas of the boot object's scene.
template <typename T>
T* FindBootWidget(engine::scene::GameObject& bootObject, std::string_view elementName) {
    for (engine::scene::GameObject* root : bootObject.Scene().RootObjects()) {
        for (engine::world::CanvasComponent* canvas :
             root->GetComponentsInChildren<engine::world::CanvasComponent>(true)) {
            if (engine::ui::Element* element = canvas->GetCanvas().FindByName(elementName)) {
                // An element with the right name but another kind of widget does not end the
                // search; the next canvas is tried.
                if (T* widget = element->GetWidget<T>()) return widget;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Members are built in dependency order: the store goes into the facade, and the facade,
// configuration and platform services go into the context. The component factories are registered
// last, when all they hand out is in place.
GameBootstrap::GameBootstrap(EngineParts engine, GameBootstrapOptions options)
    : engine_(std::move(engine)), options_(std::move(options)), remoteDefaults_(RemoteConfigKeys::CoreDefaults()) {
    // These three are required and are checked before the clock and registry are dereferenced
    // below. The mixer and quality settings may be null and are then replaced by instances owned
    // here.
    if (!engine_.scene || !engine_.clock || !engine_.registry) {
        throw std::invalid_argument("GameBootstrap needs the scene manager, the clock and the component registry");
    }
    mixer_ = engine_.mixer ? Borrowed(*engine_.mixer) : std::make_shared<engine::audio::AudioMixer>();
    quality_ = engine_.quality ? Borrowed(*engine_.quality) : std::make_shared<engine::render::QualitySettings>();

    SennetSDK::Settings sdkSettings;
    sdkSettings.isMobile = options_.isMobile;
    // The argument of value_or is evaluated either way, so the environment is queried even when a
    // language code was given.
    sdkSettings.systemLanguageCode =
        options_.systemLanguageCode.value_or(sdk::Language::SystemLanguageCodeFromEnvironment());
    // A store passed in the options takes precedence over the data folder. It is moved out, so
    // options_.store is null from here on.
    std::unique_ptr<engine::store::PreferenceStore> store =
        options_.store ? std::move(options_.store) : OpenStore(options_.dataDir);
    sdk_ = std::make_unique<SennetSDK>(std::move(store), *engine_.clock, sdkSettings);

    // A configuration supplied in the options bypasses the assets folder entirely.
    gameConfig_ = options_.gameConfig ? options_.gameConfig : LoadGameConfig(options_.assetsDir);
    platform_ =
        options_.platform ? *options_.platform : platform::PlatformServices::MakeLocal({.dataDir = options_.dataDir});

    // Boot objects share this one context, so filling it here reaches each of them, and the facade
    // behind the raw pointer must outlive them.
    context_->sdk = sdk_.get();
    context_->clock = engine_.clock;
    context_->gameConfig = gameConfig_;
    context_->remoteConfig = platform_.remoteConfig;
    context_->firstSceneOverride = options_.startScene;
    context_->createGlobalScope = [this](engine::scene::GameObject& owner) -> scopes::GlobalLifetimeScope& {
        return AddGlobalScope(owner);
    };
    context_->findLoadingBar = [](engine::scene::GameObject& boot) {
        return FindBootWidget<engine::ui::Slider>(boot, "LoadingBar");
    };
    context_->findLanguageButton = [](engine::scene::GameObject& boot) {
        return FindBootWidget<engine::ui::Button>(boot, "LanguageSelectedButton");
    };
    std::shared_ptr<engine::render::QualitySettings> quality = quality_;
    std::shared_ptr<config::GameConfig> config = gameConfig_;
    SennetSDK* sdk = sdk_.get();
    // The settings repair is added in the constructor so that the list has a last entry for
    // AddSaveRepairStep to insert before. It runs after the other steps and so checks settings
    // they may have changed.
    context_->saveRepairSteps.push_back({"settings", [quality, config, sdk](Data& data) {
                                             settings::SettingsValidator::ValidateSettings(
                                                 data, config->ControlsConfig, quality.get(), &sdk->Language());
                                         }});
    RegisterComponents(*engine_.registry);
}

// Inserts before the last entry, which keeps the settings repair at the end and the added steps in
// call order: adding A and then B gives A, B, settings. The position end() - 1 is valid because
// the constructor has already put one step in the list.
void GameBootstrap::AddSaveRepairStep(SaveRepairStep step) {
    std::vector<SaveRepairStep>& steps = context_->saveRepairSteps;
    steps.insert(steps.end() - 1, std::move(step));
}

void GameBootstrap::AddRemoteDefaults(const nlohmann::json& defaults) {
    if (!defaults.is_object()) {
        spdlog::error("remote defaults must be a JSON object; ignored");
        return;
    }
    // A key that already exists, including a core default, is overwritten whole; nested objects
    // are not merged.
    for (const auto& [key, value] : defaults.items()) remoteDefaults_[key] = value;
}

// Extra installers must be added before this, because AddGlobalScope copies the installer lists
// into the scope when the component is created.
void GameBootstrap::StartFromBootScene() {
    engine_.scene->LoadScene(options_.bootSceneName);
}

void GameBootstrap::RegisterComponents(engine::scene::ComponentRegistry& registry) {
    // The Boot factory holds its own share of the context instead of reaching it through this
    // object.
    std::shared_ptr<BootContext> context = context_;
    registry.Register(
        "Boot", [context](engine::scene::GameObject& owner, const nlohmann::json& fields) -> engine::scene::Component& {
            Boot& boot = owner.AddComponent<Boot>(context);
            boot.ReadFields(fields);
            return boot;
        });
    registry.Register("GlobalLifetimeScope",
                      [this](engine::scene::GameObject& owner, const nlohmann::json&) -> engine::scene::Component& {
                          return AddGlobalScope(owner);
                      });
    registry.Register<scopes::InstallerLifetimeScope>("InstallerLifetimeScope");
    // The two callbacks look up the handlers and the gate when they are called, not when the
    // component is made, so ones set in between still take effect. With no gate set, the last
    // callback returns true.
    registry.Register("RemoteConfigServiceInitializer",
                      [this](engine::scene::GameObject& owner, const nlohmann::json&) -> engine::scene::Component& {
                          return owner.AddComponent<RemoteConfigServiceInitializer>(
                              platform_.remoteConfig, remoteDefaults_,
                              [this] {
                                  for (const std::function<void()>& handler : remoteActivatedHandlers_) handler();
                              },
                              [this] { return !remoteConfigGate_ || remoteConfigGate_(); });
                      });
}

// Serves both the scene-file factory and Boot's fallback for a scene without a scope, so either
// way the scope gets the same installers. The built-in installer is added ahead of the extra ones
// in both lists. The scope is not initialised here, which leaves Boot room to add its tutorial and
// launch instances first.
scopes::GlobalLifetimeScope& GameBootstrap::AddGlobalScope(engine::scene::GameObject& owner) {
    scopes::EngineServices services{engine_.loop, engine_.scheduler, Borrowed(*engine_.clock)};
    auto& global = owner.AddComponent<scopes::GlobalLifetimeScope>(std::move(services));
    global.SetPopupsConfig(gameConfig_->InterstitialPopupsConfig);
    global.AddInstaller([this](engine::di::ContainerBuilder& builder) { InstallGlobal(builder); });
    for (const scopes::Installer& installer : globalInstallers_) global.AddInstaller(installer);
    global.AddSceneInstaller([this](engine::di::ContainerBuilder& builder) { InstallScene(builder); });
    for (const scopes::Installer& installer : sceneInstallers_) global.AddSceneInstaller(installer);
    return global;
}

void GameBootstrap::InstallGlobal(engine::di::ContainerBuilder& builder) {
    SennetSDK& sdk = *sdk_;
    // The facade and its modules are registered without ownership, since the modules are members
    // of the facade and must not be deleted by a container.
    builder.RegisterInstance(Borrowed(sdk));
    builder.RegisterInstance(Borrowed(sdk.Data()));
    builder.RegisterInstance(Borrowed(sdk.Audio()));
    builder.RegisterInstance(Borrowed(sdk.Time()));
    builder.RegisterInstance(Borrowed(sdk.Device()));
    builder.RegisterInstance(Borrowed(sdk.Language()));
    builder.RegisterInstance(gameConfig_);
    // Points at a member but shares ownership of the whole configuration, so the member cannot
    // outlive the object that contains it.
    builder.RegisterInstance(std::shared_ptr<config::ControlsConfig>(gameConfig_, &gameConfig_->ControlsConfig));
    builder.RegisterInstance(gameConfig_->SettingsConfig);
    platform_.Install(builder);
    builder.RegisterInstance(mixer_);
    builder.RegisterInstance(quality_);

    builder.Register<state::AppStateModel>(Lifetime::Singleton);
    // The types after the first are the dependencies, and each of them is registered above. As a
    // singleton, this one model is shared by the graphics and save controllers below, so both work
    // on the same settings.
    builder.Register<settings::SettingsModel, Data, config::ControlsConfig, engine::audio::AudioMixer,
                     engine::render::QualitySettings>(Lifetime::Singleton);
    builder.RegisterEntryPoint<settings::GraphicsSettingsController, settings::SettingsModel,
                               engine::render::QualitySettings>();
    builder.RegisterEntryPoint<settings::SettingsSaveController, settings::SettingsModel, Data>();
}

void GameBootstrap::InstallScene(engine::di::ContainerBuilder& builder) {
    // The pointer is copied to a local so that the factories below capture the scene manager and
    // not this object.
    engine::scene::SceneManager* scene = engine_.scene;
    builder.Register<sceneswitch::SceneSwitchModel>(Lifetime::Scoped, [scene](Resolver& r) {
        std::shared_ptr<config::GameConfig> config = r.Resolve<config::GameConfig>();
        // Held weakly, so the model does not keep the input receiver alive. TryResolve is used for
        // dependencies that may be absent, Resolve for those the model cannot do without.
        std::weak_ptr<sceneswitch::IUiInputReceiver> input = r.TryResolve<sceneswitch::IUiInputReceiver>();
        return std::make_shared<sceneswitch::SceneSwitchModel>(
            config->ScenesConfig, r.TryResolve<platform::IInterstitialAd>(), r.Resolve<sdk::Audio>(),
            [scene] { return scene->ActiveSceneName(); }, input);
    });
    builder.RegisterEntryPoint<sceneswitch::SceneSwitchController>([scene](Resolver& r) {
        // The tutorial model is optional here because it comes from the installer Boot adds, not
        // from InstallGlobal.
        return std::make_shared<sceneswitch::SceneSwitchController>(
            r.Resolve<sceneswitch::SceneSwitchModel>(), r.Resolve<state::AppStateModel>(),
            r.TryResolve<menuservices::InterstitialPopupModel>(), r.TryResolve<participants::TutorialModel>(),
            [scene](const std::string& name) { scene->LoadScene(name); });
    });
}

}  // namespace core::boot
