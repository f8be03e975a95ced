/*
 * Sets up one run of the layer and tears it down again. OnLoad installs the ads logic first and
 * then the analytics logic, which is handed the ads provider, and both are reached through globals
 * afterwards. Engine events drive the ads logic, while the connectivity ping and the exchange-rate
 * fetch are set going in the background. What the run has to undo later sits in one function-local
 * static, so OnLoad starts by calling Shutdown and can be called again.
 */
#include "services/kalden/Startup.h"

#include <spdlog/spdlog.h>

#include "engine/loop/Clock.h"
#include "engine/net/IWebClient.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/kalden/Ads.h"
#include "services/kalden/Analytics.h"
#include "services/kalden/AppLovinAds.h"
#include "services/kalden/AppMetricaAnalytics.h"
#include "services/kalden/EngineEvents.h"
#include "services/kalden/FirebaseAnalytics.h"
#include "services/kalden/InertAnalytics.h"
#include "services/kalden/Network.h"
#include "services/kalden/TenjinAnalytics.h"
#include "services/kalden/UsdCurrency.h"

namespace kalden {

namespace {

struct LayerRun {
    std::string version;
    engine::ConnectionList connections;
    engine::tasks::CancellationSource ping;
};

LayerRun& Run() {
    static LayerRun run;
    return run;
}

}  // namespace

const std::string& Startup::Version() { return Run().version; }

void Startup::PrintVersion() { spdlog::info("Kalden Master version: {}", Run().version); }

void Startup::OnLoad(const Settings& settings, LayerEnvironment env) {
    Shutdown();
    LayerRun& run = Run();
    run.version = settings.version;
    Save::SetImplementation(env.save);
    // Set before the ads logic is initialised, because that call and each later update read
    // HasConnection.
    Network::SetHasConnection(true);

    const engine::Clock* clock = env.clock;
    // The pointer is captured, not the clock, so the clock has to outlive the ads logic; without a
    // clock the time stays at 0.
    auto realTime = [clock] { return clock ? clock->UnscaledTime() : 0.0; };
    std::shared_ptr<AppLovinAds> provider;
    if (env.mediation) {
        AppLovinAds::Time time{realTime, [clock] { return clock ? clock->DeltaTime() : 0.0f; }};
        provider = std::make_shared<AppLovinAds>(env.mediation, env.applicationVersion, time);
    }
    auto ads = std::make_unique<AdsLogic>(settings.AdsSettings, realTime);
    // Taken before the move below empties the unique_ptr. Installing first means that code reached
    // from Initialize already finds this logic through Ads::Logic().
    AdsLogic* logic = ads.get();
    Ads::Install(std::move(ads));
    logic->Initialize(provider, Network::HasConnection());
    // Both handlers look the logic up on each event instead of capturing it, so they never hold a
    // pointer to a logic that Ads::Reset has dropped.
    run.connections.Add(EngineEvents::OnPause().Connect([](bool paused) {
        if (AdsLogic* l = Ads::Logic()) l->OnPause(paused);
    }));
    run.connections.Add(EngineEvents::OnUpdate().Connect([](float) {
        if (AdsLogic* l = Ads::Logic()) l->Update(Network::HasConnection());
    }));

    std::shared_ptr<IAnalyticsProvider> attribution =
        env.attribution ? std::shared_ptr<IAnalyticsProvider>(
                              std::make_shared<TenjinAnalytics>(env.attribution, env.mediation, env.deviceAnalytics))
                        : std::make_shared<InertAnalytics>();
    AnalyticsLogic::ProviderList providers{
        {AnalyticsProviderType::AppMetrica, std::make_shared<AppMetricaAnalytics>(env.deviceAnalytics)},
        {AnalyticsProviderType::Facebook, std::make_shared<InertAnalytics>()},
        {AnalyticsProviderType::Firebase, std::make_shared<FirebaseAnalytics>(env.appAnalytics)},
        {AnalyticsProviderType::Tenjin, std::move(attribution)},
    };
    auto analytics = std::make_unique<AnalyticsLogic>(settings.AnalyticsSettings, std::move(providers));
    AnalyticsLogic* analyticsLogic = analytics.get();
    Analytics::Install(std::move(analytics));
    // TenjinAnalytics reaches the logic through Analytics::Logic(), so the logic has to be
    // installed before this call.
    analyticsLogic->Initialize(provider.get());
    UsdCurrency::Initialize(settings.AnalyticsSettings.UsdRateUris, env.web, env.scheduler);

    const std::string& endpoint = settings.AdsSettings.PingEndpoint;
    if (!endpoint.empty() && !Network::IsPingEndpoint(endpoint)) {
        spdlog::warn("[Ads] the connectivity endpoint must be an https address; no ping runs");
    } else if (!endpoint.empty() && env.web && env.scheduler) {
        // Asked through a lambda so that the ping can read the current settings each time; 5 is
        // used while no ads logic is installed.
        auto cooldown = [] { return Ads::Logic() ? Ads::Logic()->Settings().PingNetworkCooldown : 5; };
        env.scheduler->Start(Network::CheckConnectionRoutine(*env.scheduler, env.web, endpoint, cooldown,
                                                             run.ping.Token()),
                             "connectivity ping");
    }

    // A provider that is already initialised may not raise OnInitialized again, so its state is
    // checked first and the signal is used only when it is still pending.
    if (provider && provider->IsInitialized()) {
        PrintVersion();
    } else if (provider) {
        run.connections.Add(provider->OnInitialized.Connect([] { PrintVersion(); }));
    }
}

void Startup::Shutdown() {
    LayerRun& run = Run();
    run.ping.Cancel();
    // The next run's ping takes its token from here, and a token from the cancelled source would
    // stop it at the start.
    run.ping = engine::tasks::CancellationSource{};
    run.connections.Clear();
    UsdCurrency::Reset();
    Analytics::Reset();
    Ads::Reset();
}

}  // namespace kalden
