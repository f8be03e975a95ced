/*
 * Forwards events, ad revenue and paid impressions to the attribution SDK, which is created on the
 * first Connect and not in the constructor. Connect is reached from the mediation SDK's ready
 * signal, from Initialize when that SDK is ready already, and from a gained focus. The SDK's
 * answer leads to OnConnected, which sets initialized_ and releases the events that Gate has
 * queued. The attribution import also waits for the AppMetrica provider, found through the
 * installed analytics logic.
 */
#include "services/kalden/TenjinAnalytics.h"

#include <spdlog/fmt/fmt.h>

#include "services/kalden/Analytics.h"
#include "services/kalden/Save.h"

namespace kalden {

TenjinAnalytics::TenjinAnalytics(SdkFactory sdkFactory, std::shared_ptr<platform::IMediationSdk> mediation,
                                 std::shared_ptr<platform::IDeviceAnalyticsSdk> deviceAnalytics,
                                 ConversionValues::UtcNow now)
    : sdkFactory_(std::move(sdkFactory)),
      mediation_(std::move(mediation)),
      deviceAnalytics_(std::move(deviceAnalytics)),
      now_(std::move(now)) {}

// The SDK is shared and can outlive this object. Its callbacks hold a weak reference to this flag
// and also check its value, so a late answer returns before it touches a member.
TenjinAnalytics::~TenjinAnalytics() { *alive_ = false; }

bool TenjinAnalytics::Enabled() const {
    return (settings_.EnabledProviders & AnalyticsProviderTypes::Bits(kType)) != 0;
}

void TenjinAnalytics::Initialize(const AnalyticsSettings& settings) {
    settings_ = settings;
    if (!Enabled()) return;
    apiKey_ = settings.Tenjin.ApiKeyAndroid;
    FetchAdId();
    // Without a mediation SDK nothing here opens the connection; the first gained focus does,
    // through OnApplicationFocus.
    if (!mediation_) return;
    // Subscribed before the check below, so readiness is caught in either order. If both lead to
    // Connect, the second call only reconnects.
    connections_ += mediation_->SdkInitialized.Connect([this] { Connect(); });
    // A network that was ready before this provider started raises nothing more.
    if (mediation_->IsInitialized()) Connect();
}

void TenjinAnalytics::FetchAdId() {
    // The desktop has no advertising identifier.
    const std::string id = kZeroAdId;
    if (AnalyticsLogic* logic = Analytics::Logic()) logic->GAID = id;
    Analytics::Log("GAID: " + id, kType);
}

void TenjinAnalytics::Connect() {
    if (!Enabled() || !sdkFactory_) return;
    if (sdk_) {
        // Already set up: a later connect (focus regained) only reconnects the SDK.
        sdk_->Connect({});
        return;
    }
    sdk_ = sdkFactory_(apiKey_);
    // A factory that returns null leaves sdk_ empty, so the next Connect asks the factory again.
    if (!sdk_) return;
    conversionValues_ = std::make_unique<ConversionValues>(sdk_, now_);
    // These options are applied once, before the first connect; the reconnect path above does not
    // repeat them.
    if ((settings_.LoggedProviders & AnalyticsProviderTypes::Bits(kType)) != 0) sdk_->DebugLogs();
    if (settings_.Tenjin.OptInOutUsingCMP) sdk_->OptInOutUsingCMP();
    sdk_->SetAppStoreType(settings_.Tenjin.StoreType);
    std::weak_ptr<bool> alive = alive_;
    sdk_->Connect([this, alive] {
        // The initialized_ check lets only the first answer through, since a second OnConnected
        // would subscribe to the impressions twice.
        if (auto a = alive.lock(); a && *a && !initialized_) OnConnected();
    });
}

void TenjinAnalytics::OnConnected() {
    switch (settings_.Tenjin.ImpressionsMethodType) {
        case ImpressionsMethod::Json:
            if (mediation_) {
                // Ads and banners report paid impressions through signals with different
                // arguments, so both adapt to this one lambda. The country is left empty in the
                // JSON.
                auto pass = [this](const platform::MediationAdInfo& info) {
                    if (sdk_) sdk_->AppLovinImpressionFromJSON(ImpressionJson(info, ""));
                };
                connections_ += mediation_->AdRevenuePaid.Connect(
                    [pass](platform::MediationAdKind, const std::string&, const platform::MediationAdInfo& info) { pass(info); });
                connections_ += mediation_->BannerRevenuePaid.Connect(
                    [pass](const std::string&, const platform::MediationAdInfo& info) { pass(info); });
            }
            break;
        case ImpressionsMethod::Subscribe: sdk_->SubscribeAppLovinImpressions(); break;
        case ImpressionsMethod::None: break;
    }
    if (settings_.Tenjin.ImportAttributionToAppMetrica) StartAttributionImport();
    // Set before the signal and the queue below, so an event sent from an OnInitialized handler
    // goes straight out, ahead of the queued ones, and is not queued again.
    initialized_ = true;
    if (AnalyticsLogic* logic = Analytics::Logic()) logic->TenjinInstallationId = sdk_->GetAnalyticsInstallationId();
    OnInitialized();
    while (!postponedActions_.empty()) {
        // Each action leaves the queue before it runs, so the queue is consistent if the action
        // comes back into this object. With "a" and "b" queued, "a" is sent first.
        std::function<void()> action = std::move(postponedActions_.front());
        postponedActions_.pop_front();
        action();
    }
}

void TenjinAnalytics::StartAttributionImport() {
    AnalyticsLogic* logic = Analytics::Logic();
    IAnalyticsProvider* appMetrica = logic ? logic->Find(AnalyticsProviderType::AppMetrica) : nullptr;
    if (!appMetrica) return;
    // The same pattern as in Initialize: subscribe, then check. ImportAttribution drops this
    // connection first, so a later signal does not import again.
    appMetricaReady_ = appMetrica->OnInitialized.Connect([this] { ImportAttribution(); });
    if (appMetrica->IsInitialized()) ImportAttribution();
}

void TenjinAnalytics::ImportAttribution() {
    appMetricaReady_.Disconnect();
    // Read before the key is written on the next line; in the other order no run would count as
    // the first install.
    const bool firstInstall = !Save::HasKey(kInstalledKey);
    Save::SetInt(kInstalledKey, 1);
    if (!sdk_) return;
    std::weak_ptr<bool> alive = alive_;
    sdk_->GetAttributionInfo([this, alive, firstInstall](const platform::IAttributionSdk::Attribution& info) {
        if (auto a = alive.lock(); !a || !*a) return;
        if (deviceAnalytics_) deviceAnalytics_->ReportExternalAttribution(kAttributionSource, info);
        if (!firstInstall) return;
        // Looked up again because the answer arrives later, when another logic or none may be
        // installed.
        AnalyticsLogic* logic = Analytics::Logic();
        IAnalyticsProvider* appMetrica = logic ? logic->Find(AnalyticsProviderType::AppMetrica) : nullptr;
        if (!appMetrica) return;
        // An answer with "ad_network" set to "x" sends new_install with ad_network = "x"; an
        // answer without that member sends new_install with the value "organic".
        auto network = info.find("ad_network");
        if (network != info.end()) appMetrica->SendEvent("new_install", EventValues{{"ad_network", network->second}});
        else appMetrica->SendEvent("new_install", std::string("organic"));
    });
}

// Drops the event when the provider is disabled, queues it before the connection and runs it at
// once afterwards. The queued lambdas use sdk_ without a null check, which holds because
// initialized_ is only set from a callback of that SDK.
void TenjinAnalytics::Gate(std::function<void()> send) {
    if (!Enabled()) return;
    if (!initialized_) {
        postponedActions_.push_back(std::move(send));
        return;
    }
    send();
}

void TenjinAnalytics::SendEvent(const std::string& name) {
    Gate([this, name] { sdk_->SendEvent(name); });
}

void TenjinAnalytics::SendEvent(const std::string& name, const std::string& value) {
    Gate([this, name, value] { sdk_->SendEvent(name, value); });
}

void TenjinAnalytics::SendEvent(const std::string& /*name*/, const EventValues& /*values*/) {
    Analytics::LogError("Tenjin can't send event with values!", kType);
}

void TenjinAnalytics::SendAdRevenue(const std::string& name, const AdRevenueData& data) {
    // Revenue does not go through Gate, so it is dropped, not queued, before the connection.
    // Enabled needs no test here because Connect has already passed it by the time initialized_ is
    // set.
    if (!initialized_ || !sdk_) return;
    // The amount travels as text in its shortest exact form, so 0.0125 is sent as "0.0125".
    sdk_->SendEvent(name, fmt::format("{}", data.AdRevenue));
}

void TenjinAnalytics::OnApplicationFocus(bool focused) {
    if (focused) Connect();
}

std::string TenjinAnalytics::ImpressionJson(const platform::MediationAdInfo& info, const std::string& country) {
    // ordered_json keeps the members in the order they are added here, where plain json would sort
    // them by name.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["creative_id"] = info.creativeId;
    json["placement"] = info.placement;
    json["format"] = info.adFormat;
    json["country"] = country;
    json["ad_revenue_currency"] = "USD";
    json["network_placement"] = info.networkPlacement;
    json["revenue_precision"] = info.revenuePrecision;
    json["ad_unit_id"] = info.adUnitIdentifier;
    json["revenue"] = info.revenue;
    json["network_name"] = info.networkName;
    return CompactJson(json);
}

}  // namespace kalden
