/*
 * Assembles the ads and analytics of a run and ties them to the host's frame loop and the game's
 * container. The constructor loads settings, builds the local SDK objects, starts the layer, and
 * then binds the wrappers and registers components and services. Two shared weak slots carry the
 * tutorial and currency models back from the container, which is built later than the closures
 * that read them. The destructor unhooks the frame handlers before it resets the static services.
 */
#include "services/ads/AdsRuntime.h"

#include <SDL.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/boot/GameBootstrap.h"
#include "core/participants/TutorialModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/host/EngineHost.h"
#include "engine/net/CurlWebClient.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/world/WorldServices.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/LocalAppAnalytics.h"
#include "platform/LocalAttributionSdk.h"
#include "platform/LocalDeviceAnalytics.h"
#include "platform/LocalMediationSdk.h"
#include "platform/TestAdScreen.h"
#include "services/ads/AdTimerUpdateController.h"
#include "services/ads/ApplovinServiceInitializer.h"
#include "services/ads/AdsTestScene.h"
#include "core/currency/CurrencyModel.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "services/ads/AdsMatchStartReporter.h"
#include "services/ads/AdsRemoteConfig.h"
#include "services/ads/AdsWrappers.h"
#include "services/ads/BannerAdInfo.h"
#include "services/ads/AdsWrappersConfig.h"
#include "services/ads/DisableAdsSaveController.h"
#include "services/ads/InterstitialAdService.h"
#include "services/ads/InterstitialPopupAdBridge.h"
#include "services/ads/LocalAdConfig.h"
#include "services/ads/LocalAdScreen.h"
#include "services/kalden/LocalAd.h"
#include "services/kalden/EngineEvents.h"
#include "services/kalden/Save.h"
#include "services/kalden/Startup.h"
#include "services/remoteconfig/FirebaseProviderGate.h"

namespace services::ads {

namespace {

constexpr const char* kUserSettingsFile = "ads_settings.json";

// The asset, with the user's own values (keys, unit ids, the ping endpoint) laid over it.
kalden::Settings LoadSettings(const AdsRuntime::Options& options) {
    const std::filesystem::path asset =
        options.assetsDir / "config" / (std::string(kalden::Settings::AssetName) + ".json");
    std::ifstream in(asset);
    // With exceptions turned off, broken text gives a discarded value and a missing file gives
    // null; both fail the object test below.
    nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        spdlog::warn("{}: {} is missing or broken; the in-code defaults are used", kalden::Settings::AssetName,
                     asset.string());
        // An empty object lets the user's file still apply when the asset is unusable.
        json = nlohmann::json::object();
    }
    // An empty data directory means there is no user layer. A user file that does not exist is
    // skipped silently, while one that is not an object is reported.
    if (!options.dataDir.empty()) {
        std::ifstream user(options.dataDir / kUserSettingsFile);
        if (user) {
            const nlohmann::json patch = nlohmann::json::parse(user, nullptr, false);
            // A merge patch replaces single members and keeps their neighbours:
            // {"A":{"x":1,"y":2}} patched with {"A":{"x":5}} gives {"A":{"x":5,"y":2}}. A null in
            // the patch removes the member.
            if (patch.is_object()) json.merge_patch(patch);
            else spdlog::warn("{}: {} is not a JSON object; ignored", kalden::Settings::AssetName, kUserSettingsFile);
        }
    }
    std::vector<std::string> warnings;
    kalden::Settings settings = kalden::Settings::FromJson(json, warnings);
    for (const std::string& warning : warnings) spdlog::warn("{}: {}", kalden::Settings::AssetName, warning);
    return settings;
}

float ScreenDpi(bool headless) {
    // Zero stands for an unknown density: headless, video not initialised, or the query failed.
    // Otherwise the result is the diagonal DPI of display 0, whichever display the window is on.
    if (headless || SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0.0f;
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) return 0.0f;
    return ddpi;
}

// The house ad: its entries, its screen on first show, the store page in the browser (only
// logged headless), and the sound and time it stops while it shows.
void ConfigureLocalAd(engine::host::EngineHost& host, const AdsRuntime::Options& options) {
    const LocalAdConfig config = LocalAdConfig::Load(options.assetsDir / "config" / "local_ad.json");
    kalden::LocalAd::Environment env;
    env.ads = config.Ads;
    env.blockAdTimeMax = config.BlockAdTimeMax;
    env.applicationIdentifier = config.ApplicationIdentifier;
    engine::host::EngineHost* hostPtr = &host;
    // The screen is made through a callback, so no scene objects are created while configuring.
    env.createScreen = [hostPtr]() -> std::unique_ptr<kalden::ILocalAdScreen> {
        return std::make_unique<LocalAdScreen>(hostPtr->Scene(), hostPtr->World());
    };
    const bool headless = host.IsHeadless();
    env.openUrl = [headless](const std::string& url) {
        // The test short-circuits, so a headless run does not reach SDL_OpenURL. A failed open
        // also ends in the log, which keeps the address visible.
        if (headless || SDL_OpenURL(url.c_str()) != 0) spdlog::info("[LocalAd] store page: {}", url);
    };
    // The controls below keep raw pointers to the host's mixer and clock, so the host must outlive
    // this configuration; the runtime's destructor resets it.
    engine::audio::AudioMixer* mixer = &host.Mixer();
    engine::Clock* clock = host.GetClock().get();
    env.controls.volume = [mixer] { return mixer->ListenerVolume(); };
    env.controls.setVolume = [mixer](float volume) { mixer->SetListenerVolume(volume); };
    env.controls.audioPaused = [mixer] { return mixer->Paused(); };
    env.controls.setAudioPaused = [mixer](bool paused) { mixer->SetPaused(paused); };
    env.controls.timeScale = [clock] { return clock->TimeScale(); };
    env.controls.setTimeScale = [clock](float scale) { clock->SetTimeScale(scale); };
    kalden::LocalAd::Configure(std::move(env));
}

}  // namespace

// Owns what the closures made in the constructor rely on. It lives on the heap, so the raw pointer
// taken for the success sound stays valid for as long as the runtime does.
struct AdsRuntimeParts {
    std::shared_ptr<platform::AnalyticsRecorder> recorder;
    std::shared_ptr<platform::LocalMediationSdk> mediation;
    std::shared_ptr<platform::TestAdScreen> screen;
    std::shared_ptr<engine::net::CurlWebClient> web;
    // The slot is shared but the model inside is weak: closures can copy the slot before a model
    // exists, and holding it does not prolong the model's life.
    std::shared_ptr<std::weak_ptr<core::participants::TutorialModel>> tutorial =
        std::make_shared<std::weak_ptr<core::participants::TutorialModel>>();
    std::shared_ptr<std::weak_ptr<core::currency::CurrencyModel>> currency =
        std::make_shared<std::weak_ptr<core::currency::CurrencyModel>>();
    // Both sound members stay null when the configured sound is "None".
    std::unique_ptr<engine::audio::AudioSource> successSound;
    std::shared_ptr<const engine::audio::AudioClip> successClip;
    engine::ConnectionList connections;
};

AdsRuntime::AdsRuntime(engine::host::EngineHost& host, core::boot::GameBootstrap& game, const Options& options)
    : parts_(std::make_unique<AdsRuntimeParts>()) {
    AdsRuntimeParts& p = *parts_;
    kalden::Settings settings = LoadSettings(options);
    const AdsWrappersConfig wrappers = AdsWrappersConfig::Load(options.assetsDir / "config" / "ads_wrappers.json");
    const bool headless = host.IsHeadless();

    p.recorder = std::make_shared<platform::AnalyticsRecorder>(platform::AnalyticsRecorder::EventsFileFor(options.dataDir));
    // Without a data directory, or when loading yields nothing, a default-constructed script
    // drives the mediation.
    std::optional<platform::LocalMediationScript> script =
        options.dataDir.empty() ? std::nullopt
                                : platform::LocalMediationScript::LoadFile(options.dataDir /
                                                                           platform::LocalMediationScript::kFileName);
    p.mediation = std::make_shared<platform::LocalMediationSdk>(script.value_or(platform::LocalMediationScript{}));
    p.screen = std::make_shared<platform::TestAdScreen>(host.Scene(), host.World());
    p.mediation->SetPresenter(p.screen);
    engine::host::EngineHost* hostPtr = &host;
    // The size is read from the host on each call, so a resized window is picked up.
    p.mediation->SetScreen([hostPtr, headless] {
        return platform::LocalMediationSdk::Screen{static_cast<float>(hostPtr->ScreenWidth()),
                                                    static_cast<float>(hostPtr->ScreenHeight()), ScreenDpi(headless)};
    });
    // Headless runs never ping: no request leaves the machine from a test. The rate feed runs
    // only where the user configured its addresses, headless or not.
    if (headless) settings.AdsSettings.PingEndpoint.clear();
    // With neither a ping endpoint nor rate addresses configured, no client is made and the layer
    // receives a null one.
    if (!settings.AdsSettings.PingEndpoint.empty() || !settings.AnalyticsSettings.UsdRateUris.empty())
        p.web = std::make_shared<engine::net::CurlWebClient>(host.Tasks().MainThread());

    kalden::LayerEnvironment env;
    env.clock = host.GetClock().get();
    env.scheduler = &host.Tasks();
    env.mediation = p.mediation;
    env.deviceAnalytics = std::make_shared<platform::LocalDeviceAnalytics>(p.recorder);
    env.appAnalytics = std::make_shared<platform::LocalAppAnalytics>(p.recorder);
    env.web = p.web;
    env.save = std::make_shared<kalden::PreferenceStoreSave>(game.Sdk().Data().Store());
    // The factory below holds its own reference to the recorder, so it does not depend on the
    // parts structure.
    std::shared_ptr<platform::AnalyticsRecorder> attributionRecorder = p.recorder;
    env.attribution = [attributionRecorder](const std::string&) {
        return std::make_shared<platform::LocalAttributionSdk>(attributionRecorder);
    };
    // The environment must be complete by this point, because the layer starts from it here; the
    // frame handlers are attached afterwards.
    kalden::Startup::OnLoad(settings, env);
    // The screen dims on the system's own timeout unless NeverSleep; SleepTimeout has no
    // desktop control to drive.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (settings.AdsSettings.NeverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    engine::Clock* clock = host.GetClock().get();
    p.connections.Add(host.AddPhaseHandler(engine::FramePhase::Tick, [clock] {
        // The layer advances on scaled time, but the house ad takes unscaled time: it can stop the
        // time scale while it shows, and scaled time would then freeze its own timing.
        kalden::EngineEvents::OnUpdate()(clock->DeltaTime());
        kalden::LocalAd::Update(clock->UnscaledDeltaTime());
    }));
    // Configured after the layer has started and before the constructor returns, so no frame
    // handler runs in between.
    ConfigureLocalAd(host, options);
    // The network's callbacks come after the layer's frame update, so results reach the game
    // in the next frame, as the layer expects.
    platform::LocalMediationSdk* mediation = p.mediation.get();
    p.connections.Add(host.AddPhaseHandler(engine::FramePhase::PostTick,
                                           [clock, mediation] { mediation->Advance(clock->UnscaledDeltaTime()); }));
    // The two signals have opposite senses: minimising sends pause true, while losing focus sends
    // focus false. Quitting is not forwarded, as teardown belongs to the destructor.
    p.connections.Add(host.ApplicationEvents.Connect([](engine::host::AppEvent event) {
        using engine::host::AppEvent;
        switch (event) {
            case AppEvent::Minimized: kalden::EngineEvents::OnPause()(true); break;
            case AppEvent::Restored: kalden::EngineEvents::OnPause()(false); break;
            case AppEvent::FocusLost: kalden::EngineEvents::OnFocus()(false); break;
            case AppEvent::FocusGained: kalden::EngineEvents::OnFocus()(true); break;
            case AppEvent::Quitting: break;
        }
    }));

    if (wrappers.SuccessSound != "None") {
        engine::audio::AudioMixer& mixer = host.Mixer();
        // Texts other than "None" and "Click" select the jingle. The clip is synthesised at the
        // mixer's own sample rate.
        p.successClip = wrappers.SuccessSound == "Click" ? engine::audio::ClipSynth::Click(mixer.SampleRate())
                                                         : engine::audio::ClipSynth::Jingle(mixer.SampleRate());
        p.successSound = std::make_unique<engine::audio::AudioSource>(mixer);
    }
    auto context = std::make_shared<AdsWrapperContext>();
    // Unscaled time keeps ad cooldowns running while the game's time scale is zero.
    context->realTime = [clock] { return clock->UnscaledTime(); };
    // Until the container fills the slot, or after the model is gone, this reports no tutorial, so
    // matches count towards pacing.
    context->tutorialActive = [slot = p.tutorial] {
        std::shared_ptr<core::participants::TutorialModel> model = slot->lock();
        return model && model->IsTutorialActive();
    };
    context->remoteConfig = game.Platform().remoteConfig;
    context->sdk = p.mediation;
    // The raw pointer is captured by a closure that the static wrappers receive, so the destructor
    // resets them before parts_ is freed.
    AdsRuntimeParts* raw = parts_.get();
    const float volume = wrappers.SuccessSoundVolume;
    context->playSuccessSound = [raw, volume] {
        if (raw->successSound && raw->successClip) raw->successSound->PlayOneShot(raw->successClip, volume);
    };
    context->screenDpi = [headless] { return ScreenDpi(headless); };
    context->bannerUnitId = wrappers.BannerUnitId;
    // Binding comes before the remote configuration handler is added, so the handler finds the
    // wrappers with their context in place.
    AdsWrappers::Bind(context);

    game.AddRemoteDefaults({{std::string(AdsRemoteConfig::kKey), std::string(AdsRemoteConfig::kDefaultText)},
                            {"ads_banner_enabled", true}});
    game.AddRemoteConfigActivatedHandler([] { AdsWrappers::InitializeRemoteConfigData(); });
    game.SetRemoteConfigGate(remoteconfig::FirebaseProviderGate{});
    std::shared_ptr<platform::IMediationSdk> mediationSdk = p.mediation;
    // The factory shares ownership of the SDK, so components made from a scene do not depend on
    // the parts structure.
    host.Registry().Register("ApplovinServiceInitializer", [mediationSdk](engine::scene::GameObject& owner,
                                                                          const nlohmann::json&) -> engine::scene::Component& {
        return owner.AddComponent<ApplovinServiceInitializer>(mediationSdk);
    });

    // Copies of the shared pointers let the factories and the installer write to and read from the
    // same slots without capturing this.
    std::shared_ptr<std::weak_ptr<core::participants::TutorialModel>> tutorial = p.tutorial;
    std::shared_ptr<std::weak_ptr<core::currency::CurrencyModel>> currency = p.currency;
    std::shared_ptr<platform::AnalyticsRecorder> recorder = p.recorder;
    host.Registry().Register("AdsTestScene", [currency, recorder](engine::scene::GameObject& owner,
                                                                  const nlohmann::json&) -> engine::scene::Component& {
        return owner.AddComponent<AdsTestScene>([currency] { return currency->lock(); }, recorder);
    });
    game.AddGlobalInstaller([tutorial, currency](engine::di::ContainerBuilder& builder) {
        using engine::di::Lifetime;
        builder.Register<AdsMatchStartReporter>(Lifetime::Singleton).As<core::state::IMatchStartReporter>();
        builder.Register<InterstitialAdService>(Lifetime::Singleton).As<platform::IInterstitialAd>();
        builder.Register<BannerAdInfo>(Lifetime::Singleton).As<ui::safearea::IBannerAdInfo>();
        builder.Register<DisableAdsSaveController, core::Data>(Lifetime::Singleton);
        builder.Register<InterstitialPopupAdBridge, core::menuservices::InterstitialPopupModel>(Lifetime::Singleton);
        builder.Register<AdTimerUpdateController>(Lifetime::Singleton).AsImplementedInterfaces();
        // Runs once the container can resolve. TryResolve leaves a slot empty when the model is
        // not registered, and the closures reading the slots accept that.
        builder.RegisterBuildCallback([tutorial, currency](engine::di::Resolver& r) {
            *tutorial = r.TryResolve<core::participants::TutorialModel>();
            *currency = r.TryResolve<core::currency::CurrencyModel>();
            // Resolving these here creates them with the container instead of waiting for another
            // object to request them.
            r.Resolve<DisableAdsSaveController>();
            r.Resolve<InterstitialPopupAdBridge>();
            r.Resolve<AdTimerUpdateController>();
        });
    });
}

// The order matters: disconnecting first stops frame and application events from reaching services
// being torn down. The static services are then cleared while parts_ still exists, since members
// are destroyed after this body ends.
AdsRuntime::~AdsRuntime() {
    parts_->connections.Clear();
    kalden::LocalAd::Reset();
    AdsWrappers::Reset();
    kalden::Startup::Shutdown();
    kalden::Save::SetImplementation(nullptr);
}

// The reference is valid for as long as this runtime; the constructor has set the pointer before a
// caller can get here.
platform::LocalMediationSdk& AdsRuntime::Mediation() { return *parts_->mediation; }
platform::AnalyticsRecorder& AdsRuntime::Recorder() { return *parts_->recorder; }

}  // namespace services::ads
