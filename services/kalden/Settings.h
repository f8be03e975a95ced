#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/kalden/AdType.h"
#include "services/kalden/AnalyticsProviderType.h"

namespace kalden {

// Ad-unit identifiers of the mediation account; the desktop build uses the Android pair.
struct UnitId {
    std::string Android;
    std::string AndroidAgeRestricted;
    std::string Ios;
    std::string IosAgeRestricted;
};

struct AppLovinSettings {
    std::vector<AdType> AutoLoad{AdType::Interstitial, AdType::Rewarded, AdType::AppOpen, AdType::Banner};
    // A setting of the asset or the user's configuration; never compiled in, never logged.
    std::string SdkKey;
    bool AddVersionToPlacement = true;
    std::array<float, 4> BannerBackgroundColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool DisableBannerAutoRefresh = false;
    bool AdaptiveBanner = false;
    // Density-independent pixels.
    int BannerWidth = 320;
    // 0 top-left .. 8 bottom-right; 7 bottom-centre.
    int BannerPosition = 7;
    UnitId InterstitialId;
    UnitId RewardedId;
    UnitId AppOpenId;
    UnitId BannerId;
};

// Cooldowns are whole seconds of real time.
struct AdsSettings {
    bool Log = false;
    int FirstInterFirstSessionCooldown = 90;
    int InterCooldown = 60;
    bool DropInterTimerAfterRewarded = true;
    int InterCooldownAfterReward = 60;
    bool FakeAdIfNotInterstitial = true;
    std::string AdsDefaultPlacement = "placeholder";
    std::string BannerDefaultPlacement = "banner";
    bool AppOpenAdsActive = false;
    int AppOpenAdsCooldown = 180;
    std::string AppOpenPlacement = "appopen";
    bool ShowBannerOnStart = true;
    bool NeverSleep = false;
    int SleepTimeout = 300;
    // Pause between two connectivity pings, and the ping's time-out.
    int PingNetworkCooldown = 5;
    // The connectivity-check endpoint (https only); empty: no ping, the network counts as up.
    std::string PingEndpoint;
    AppLovinSettings AppLovin;
};

struct AppMetricaSettings {
    std::string ApiKey;
    bool CrashReporting = true;
    int SessionTimeout = 10;
    bool LocationTracking = false;
    bool DataSendingEnabled = true;
    bool RevenueAutoTrackingEnabled = true;
};

struct TenjinSettings {
    std::string ApiKeyAndroid;
    std::string ApiKeyIos;
    int StoreType = 1;
    bool RequestATT = true;
    bool SendSKAD = true;
    ImpressionsMethod ImpressionsMethodType = ImpressionsMethod::Subscribe;
    bool ImportAttributionToAppMetrica = true;
    bool ApplyJava11CompatibilityPatch = true;
    bool OptInOutUsingCMP = false;
};

struct AnalyticsSettings {
    std::int32_t EnabledProviders = AnalyticsProviderTypes::All;
    std::int32_t LoggedProviders = 0;
    std::int32_t AdRevenueReceivers = AnalyticsProviderTypes::All;
    bool SendAdShowEventsToAppMetrica = true;
    bool SendSessionEventToAppMetrica = true;
    // The dollar exchange-rate feed's addresses, tried in order (https only); empty: no
    // rates are fetched.
    std::vector<std::string> UsdRateUris;
    AppMetricaSettings AppMetrica;
    TenjinSettings Tenjin;
};

// The designer asset "KaldenMasterSettings" (assets/config/KaldenMasterSettings.json).
struct Settings {
    static constexpr const char* AssetName = "KaldenMasterSettings";

    std::string version = "1.0.0";
    kalden::AdsSettings AdsSettings;
    kalden::AnalyticsSettings AnalyticsSettings;

    // Problems with field names and ranges; empty when the values are usable.
    std::vector<std::string> Validate() const;

    // Members that are missing, of the wrong type or out of range keep their defaults; each is
    // named in `warnings`.
    static Settings FromJson(const nlohmann::json& json, std::vector<std::string>& warnings);
    // A missing or unreadable file gives the in-code defaults, with a warning logged.
    static Settings Load(const std::filesystem::path& file);
};

}  // namespace kalden
