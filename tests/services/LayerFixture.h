/*
 * Sets up the ads layer on a simulated network for tests, with one clock that moves only when a
 * test steps it. Start builds the save, network, provider and logic and installs them behind the
 * static entry points; wrappers can be bound after that. Frames then drive the logic and the
 * network in turn. The destructor takes the static state down again.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/loop/Clock.h"
#include "platform/LocalMediationSdk.h"
#include "services/ads/AdsWrapperContext.h"
#include "services/ads/AdsWrappers.h"
#include "services/kalden/Ads.h"
#include "services/kalden/AppLovinAds.h"
#include "services/kalden/Save.h"

namespace test {

// The ads layer over the local network on a hand-stepped clock, frame by frame as the game
// runs it: the layer's update, then the network's callbacks.
class LayerFixture {
public:
    static kalden::AdsSettings LocalSettings() {
        kalden::AdsSettings s;
        // The in-code default is true; switching it off leaves the banner to the test.
        s.ShowBannerOnStart = false;
        auto ids = [](const char* id) { return kalden::UnitId{id, id, "", ""}; };
        s.AppLovin.InterstitialId = ids("local_inter");
        s.AppLovin.RewardedId = ids("local_reward");
        s.AppLovin.AppOpenId = ids("local_appopen");
        s.AppLovin.BannerId = ids("local_banner");
        return s;
    }

    // Can be called again to imitate a new launch: the save is kept, while the network, provider
    // and logic are built anew. A test may also fill in save beforehand.
    void Start(kalden::AdsSettings settings = LocalSettings(), platform::LocalMediationScript script = {},
               std::string version = "1.4.2.7") {
        if (!save) save = std::make_shared<kalden::MemorySave>();
        kalden::Save::SetImplementation(save);
        // Caps the delay to keep tests short: 2 s becomes 0.5 s, while 0.1 s stays as it is.
        script.fillDelaySeconds = script.fillDelaySeconds > 0.5f ? 0.5f : script.fillDelaySeconds;
        sdk = std::make_shared<platform::LocalMediationSdk>(script);
        kalden::AppLovinAds::Time time{[this] { return clock.UnscaledTime(); }, [this] { return clock.DeltaTime(); }};
        provider = std::make_shared<kalden::AppLovinAds>(sdk, version, time);
        auto logic = std::make_unique<kalden::AdsLogic>(settings, [this] { return clock.UnscaledTime(); });
        // Install takes ownership, so the plain pointer is taken first to initialize the logic
        // once it is in place.
        kalden::AdsLogic* raw = logic.get();
        kalden::Ads::Install(std::move(logic));
        raw->Initialize(provider, true);
    }

    // Call it after Start, since the context copies the sdk pointer as it is now. An empty
    // tutorial function is passed on unchanged.
    void BindWrappers(std::shared_ptr<platform::IRemoteConfig> remote, std::function<bool()> tutorial = {}) {
        auto context = std::make_shared<services::ads::AdsWrapperContext>();
        context->realTime = [this] { return clock.UnscaledTime(); };
        context->tutorialActive = std::move(tutorial);
        context->remoteConfig = std::move(remote);
        context->sdk = sdk;
        context->playSuccessSound = [this] { ++sounds; };
        context->screenDpi = [this] { return dpi; };
        // Has to match the banner id in LocalSettings.
        context->bannerUnitId = "local_banner";
        services::ads::AdsWrappers::Bind(context);
    }

    // The installed objects hold lambdas that capture this fixture, so the static state is reset
    // here, before the members are destroyed.
    ~LayerFixture() {
        services::ads::AdsWrappers::Reset();
        kalden::Ads::Reset();
        kalden::Save::SetImplementation(nullptr);
    }

    // Needs Start first, because sdk is used without a check. The logic updates before the network
    // advances, so it sees the effect of a callback in its next update.
    void Frame(float seconds = 1.0f / 60.0f) {
        clock.BeginFrame(seconds);
        if (kalden::AdsLogic* logic = kalden::Ads::Logic()) logic->Update(true);
        sdk->Advance(seconds);
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Runs whole seconds of frames at 60 per second.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Gives up after 1200 frames, which is 20 s at the default step. The condition is asked again
    // after the loop, so one that comes true in the last frame counts; it must bear being called
    // repeatedly.
    template <typename F>
    bool RunUntil(F done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }

    engine::Clock clock;
    std::shared_ptr<kalden::MemorySave> save;
    std::shared_ptr<platform::LocalMediationSdk> sdk;
    std::shared_ptr<kalden::AppLovinAds> provider;
    float dpi = 160.0f;
    int sounds = 0;
};

}  // namespace test
