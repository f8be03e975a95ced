/*
 * Measures two service paths: one idle frame of the ads logic over a local mediation SDK, and one
 * playtime event passed through the analytics logic to inert providers. Each benchmark installs
 * its own logic in a global facade, loops, then resets that facade, so the next benchmark starts
 * without it. The ads case advances clock, logic and SDK in the same order in the warm-up and in
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/loop/Clock.h"
#include "platform/LocalMediationSdk.h"
#include "services/analytics/AnalyticsService.h"
#include "services/kalden/Ads.h"
#include "services/kalden/Analytics.h"
#include "services/kalden/AppLovinAds.h"
#include "services/kalden/InertAnalytics.h"
#include "services/kalden/Save.h"

namespace {

// One frame of the ads layer with every kind loaded and nothing to deliver: the cost the
// game pays every frame.
void BM_AdsLayerIdleFrame(benchmark::State& state) {
    kalden::Save::SetImplementation(std::make_shared<kalden::MemorySave>());
    engine::Clock clock;
    kalden::AdsSettings settings;
    settings.ShowBannerOnStart = false;
    auto ids = [](const char* id) { return kalden::UnitId{id, id, "", ""}; };
    settings.AppLovin.InterstitialId = ids("i");
    settings.AppLovin.RewardedId = ids("r");
    settings.AppLovin.AppOpenId = ids("a");
    settings.AppLovin.BannerId = ids("b");
    platform::LocalMediationScript script;
    script.fillDelaySeconds = 0.1f;
    auto sdk = std::make_shared<platform::LocalMediationSdk>(script);
    // Both callbacks read the local clock by reference, so the provider follows the simulated
    // frames rather than real time, and the clock has to outlive it.
    kalden::AppLovinAds::Time time{[&] { return clock.UnscaledTime(); }, [&] { return clock.DeltaTime(); }};
    auto provider = std::make_shared<kalden::AppLovinAds>(sdk, "1.0.0.1", time);
    auto logic = std::make_unique<kalden::AdsLogic>(settings, [&] { return clock.UnscaledTime(); });
    // Install takes the unique_ptr, so the pointer for the loop is taken first; it is not used
    // after Ads::Reset.
    kalden::AdsLogic* raw = logic.get();
    kalden::Ads::Install(std::move(logic));
    raw->Initialize(provider, true);
    // 600 frames of 1/60 s are 10 simulated seconds, far past the 0.1 s fill delay, which keeps
    // the loading work out of the timed loop.
    for (int i = 0; i < 600; ++i) {
        clock.BeginFrame(1.0f / 60.0f);
        raw->Update(true);
        sdk->Advance(1.0f / 60.0f);
    }
    for (auto _ : state) {
        clock.BeginFrame(1.0f / 60.0f);
        raw->Update(true);
        sdk->Advance(1.0f / 60.0f);
        benchmark::DoNotOptimize(raw->IsAdReady(kalden::AdType::Rewarded));
    }
    kalden::Ads::Reset();
    kalden::Save::SetImplementation(nullptr);
}
BENCHMARK(BM_AdsLayerIdleFrame);

// A catalogue event through the fan-out to four providers.
void BM_LevelPlaytimeEvent(benchmark::State& state) {
    kalden::AnalyticsLogic::ProviderList providers;
    for (kalden::AnalyticsProviderType type : kalden::AnalyticsProviderTypes::Order)
        providers.emplace_back(type, std::make_shared<kalden::InertAnalytics>());
    kalden::Analytics::Install(std::make_unique<kalden::AnalyticsLogic>(kalden::AnalyticsSettings{}, providers));
    for (auto _ : state) services::analytics::AnalyticsService::SendLevelPlaytime("sumo");
    kalden::Analytics::Reset();
}
BENCHMARK(BM_LevelPlaytimeEvent);

}  // namespace
