#pragma once

#include <functional>
#include <memory>

#include "core/Data.h"
#include "core/sdk/Achievements.h"
#include "core/sdk/Ads.h"
#include "core/sdk/Analytics.h"
#include "core/sdk/Audio.h"
#include "core/sdk/Device.h"
#include "core/sdk/Language.h"
#include "core/sdk/Time.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/loop/Clock.h"
#include "engine/store/PreferenceStore.h"

namespace core {

// The facade between the game and its platform: the save store, clock and time scale,
// device kind, display language, and inert audio, ads, analytics and achievement modules.
// One instance is made at start-up and handed to whoever needs it (no global instance).
class SennetSDK {
public:
    struct Settings {
        bool isMobile = false;
        int systemLanguageCode = sdk::Language::kEnglishCode;
    };

    SennetSDK(std::unique_ptr<engine::store::PreferenceStore> store, engine::Clock& clock, Settings settings);
    SennetSDK(const SennetSDK&) = delete;
    SennetSDK& operator=(const SennetSDK&) = delete;

    sdk::Audio& Audio() { return audio_; }
    sdk::Ads& Ads() { return ads_; }
    sdk::Language& Language() { return language_; }
    sdk::Device& Device() { return device_; }
    core::Data& Data() { return data_; }
    sdk::Analytics& Analytics() { return analytics_; }
    sdk::Time& Time() { return time_; }
    sdk::Achievements& Achievements() { return achievements_; }

    // Calls `onReady` once the ads and analytics modules report initialised: at once when
    // they already have, else when Initialized is raised. The inert modules initialise on
    // the spot here, so no frame passes.
    void WaitForProviders(std::function<void()> onReady);
    bool IsInitialised() const { return isInitialised_; }

    // Raised once; its handlers are dropped afterwards.
    engine::Event<> Initialized;

private:
    // Data comes first: Language reads it.
    core::Data data_;
    sdk::Audio audio_;
    sdk::Ads ads_;
    sdk::Language language_;
    sdk::Device device_;
    sdk::Analytics analytics_;
    sdk::Time time_;
    sdk::Achievements achievements_;
    engine::ConnectionList waiting_;
    bool isInitialising_ = false;
    bool isInitialised_ = false;
};

}  // namespace core
