/*
 * Sends game and ad events to the analytics providers of the one installed AnalyticsLogic. The
 * static sending calls look up that instance and reach no provider while none is installed;
 * otherwise it walks its provider list and passes the event to those that both the settings and
 * the caller's mask allow. Once hooked to an ad provider, it also turns ad signals into events
 * through the same static calls, so Install must come before Initialize for those events to
 * arrive.
 */
#include "services/kalden/Analytics.h"

#include <set>
#include <stdexcept>

#include <spdlog/spdlog.h>

namespace kalden {

// A string comes back without the quotes dump would add. Invalid UTF-8 is replaced, where dump
// would throw by default.
std::string ValueText(const EventValues& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string CompactJson(const EventValues& values) {
    return values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// The function-local static is built on first use, so the slot is ready whatever order other
// globals are initialized in.
std::unique_ptr<AnalyticsLogic>& Slot() {
    static std::unique_ptr<AnalyticsLogic> logic;
    return logic;
}

constexpr std::int32_t kAppMetrica = AnalyticsProviderTypes::Bits(AnalyticsProviderType::AppMetrica);

// The analytics boundary: nothing a provider throws reaches game code.
template <typename F>
void Guarded(const std::string& eventName, F&& f) {
    // When f is a whole fan-out, the first throw ends it, so the providers after the throwing one
    // miss that event.
    try {
        f();
    } catch (const std::exception& e) {
        spdlog::error("analytics: event \"{}\" dropped: {}", eventName, e.what());
    }
}

}  // namespace

AnalyticsLogic::AnalyticsLogic(AnalyticsSettings settings, ProviderList providers)
    : settings_(std::move(settings)), providers_(std::move(providers)) {}

// The hooks capture this, so they are disconnected before the members they use go away.
AnalyticsLogic::~AnalyticsLogic() { adConnections_.Clear(); }

IAnalyticsProvider* AnalyticsLogic::Find(AnalyticsProviderType type) const {
    for (const auto& [t, provider] : providers_) {
        if (t == type) return provider.get();
    }
    return nullptr;
}

// A provider needs all its bits in both masks. With EnabledProviders 5 and `providers` 6, only
// Firebase (4) is called: AppMetrica (1) is not in 6 and Facebook (2) is not in 5.
void AnalyticsLogic::ExecuteOnProviders(std::int32_t providers,
                                        const std::function<void(IAnalyticsProvider&)>& action) const {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!action) return;
    for (const auto& [type, provider] : providers_) {
        const std::int32_t bits = AnalyticsProviderTypes::Bits(type);
        if (!provider || !AnalyticsProviderTypes::Within(bits, settings_.EnabledProviders) ||
            !AnalyticsProviderTypes::Within(bits, providers))
            continue;
        action(*provider);
    }
}

void AnalyticsLogic::Initialize(IAdsProvider* adProvider) {
    for (const auto& entry : providers_) {
        // A named variable, not a structured binding: clang 14 (the fuzz build) cannot capture those.
        const auto& provider = entry.second;
        // Guarded one by one, so a provider that throws does not keep the next from starting.
        // EnabledProviders is not checked here: disabled providers are initialized too.
        if (provider) Guarded("initialize", [&] { provider->Initialize(settings_); });
    }
    if (adProvider) HookAdProvider(*adProvider);
    if (settings_.SendSessionEventToAppMetrica) Analytics::SendEvent(kAppMetrica, "new_session");
}

void AnalyticsLogic::HookAdProvider(IAdsProvider& ads) {
    adConnections_.Add(ads.OnAdRevenue.Connect([this](AdType, const AdRevenueData& data) {
        Analytics::SendAdRevenue(settings_.AdRevenueReceivers, Analytics::AD_REVENUE_EVENT, data);
    }));
    // The revenue hook above stays active whatever this setting says; only the hooks below depend
    // on it.
    if (!settings_.SendAdShowEventsToAppMetrica) return;
    auto tracked = [](AdType type) { return Analytics::IsTrackedAdType(type); };
    adConnections_.Add(ads.OnAdStarted.Connect([tracked](AdType type, const std::string& placement) {
        if (tracked(type))
            Analytics::SendEvent(kAppMetrica, "ad_started", EventValues{{Analytics::AdTypeToString(type), placement}});
    }));
    adConnections_.Add(ads.OnAdRequestFailed.Connect([tracked](AdType type, const std::string& placement) {
        if (tracked(type))
            Analytics::SendEvent(kAppMetrica, "ad_request_failed",
                                 EventValues{{Analytics::AdTypeToString(type), placement}});
    }));
    // The masks in OnAdCompleted do the filtering for this signal.
    adConnections_.Add(ads.OnAdCompleted.Connect(
        [this](AdType type, const std::string& placement) { OnAdCompleted(type, placement); }));
    adConnections_.Add(ads.OnLocalAdCompleted.Connect(
        [](const std::string& placement) { Analytics::SendEvent(kAppMetrica, "local_show", placement); }));
    adConnections_.Add(ads.OnAdLoaded.Connect([tracked](AdType type) {
        if (tracked(type)) Analytics::SendEvent(kAppMetrica, "ad_loaded", Analytics::AdTypeToString(type));
    }));
    adConnections_.Add(ads.OnAdError.Connect(
        [tracked](AdType type, const std::string&, const std::string& message) {
            if (tracked(type))
                Analytics::SendEvent(kAppMetrica, "ad_error", EventValues{{Analytics::AdTypeToString(type), message}});
        }));
}

// One completed ad feeds its own counter and each combined one that includes its kind: an
// interstitial sends inter_show, IA_show, IR_show and IRA_show, a rewarded ad sends reward_show,
// IR_show and IRA_show.
void AnalyticsLogic::OnAdCompleted(AdType type, const std::string& placement) {
    using T = AdType;
    const std::int32_t bits = AdTypes::Bits(type);
    const std::pair<const char*, std::int32_t> events[] = {
        {"appopen_show", AdTypes::Bits(T::AppOpen)},
        {"reward_show", AdTypes::Bits(T::Rewarded)},
        {"inter_show", AdTypes::Bits(T::Interstitial)},
        {"IA_show", AdTypes::Bits(T::Interstitial) | AdTypes::Bits(T::AppOpen)},
        {"IR_show", AdTypes::Bits(T::Interstitial) | AdTypes::Bits(T::Rewarded)},
        {"IRA_show", AdTypes::Bits(T::Interstitial) | AdTypes::Bits(T::Rewarded) | AdTypes::Bits(T::AppOpen)},
    };
    for (const auto& [name, mask] : events) {
        if (AdTypes::Within(bits, mask)) Analytics::SendEvent(kAppMetrica, name, placement);
    }
}

// Replacing the logic destroys the old one, which drops its ad hooks; pointers returned earlier by
// Logic() are then invalid.
void Analytics::Install(std::unique_ptr<AnalyticsLogic> logic) { Slot() = std::move(logic); }
void Analytics::Reset() { Slot().reset(); }
AnalyticsLogic* Analytics::Logic() { return Slot().get(); }

void Analytics::ExecuteOnProviders(std::int32_t providers, const std::function<void(IAnalyticsProvider&)>& action) {
    if (AnalyticsLogic* logic = Logic()) logic->ExecuteOnProviders(providers, action);
}

void Analytics::SendEvent(std::int32_t providers, const std::string& name) {
    Guarded(name, [&] { ExecuteOnProviders(providers, [&](IAnalyticsProvider& p) { p.SendEvent(name); }); });
}

void Analytics::SendEvent(std::int32_t providers, const std::string& name, const std::string& value) {
    Guarded(name, [&] { ExecuteOnProviders(providers, [&](IAnalyticsProvider& p) { p.SendEvent(name, value); }); });
}

void Analytics::SendEvent(std::int32_t providers, const std::string& name, const EventValues& values) {
    // Checked before the fan-out, so providers receive a map here; a null or an array drops the
    // event.
    if (!values.is_object()) {
        spdlog::error("analytics: event \"{}\" dropped: its values are not a map", name);
        return;
    }
    Guarded(name, [&] { ExecuteOnProviders(providers, [&](IAnalyticsProvider& p) { p.SendEvent(name, values); }); });
}

void Analytics::SendEvent(std::int32_t providers, const std::string& name,
                          const std::vector<std::pair<std::string, EventValues>>& pairs) {
    // Starts as an explicit empty map: a default value is null, and with no pairs given the map
    // check would drop the event.
    EventValues values = EventValues::object();
    for (const auto& [key, value] : pairs) {
        // Assigning by key would silently overwrite the first value, so a second "a" ends the
        // event instead.
        if (values.contains(key)) {
            spdlog::error("analytics: event \"{}\" dropped: the key \"{}\" is given twice", name, key);
            return;
        }
        values[key] = value;
    }
    SendEvent(providers, name, values);
}

void Analytics::SendAdRevenue(std::int32_t providers, const std::string& name, const AdRevenueData& data) {
    Guarded(name,
            [&] { ExecuteOnProviders(providers, [&](IAnalyticsProvider& p) { p.SendAdRevenue(name, data); }); });
}

// None has no bits and so passes any LoggedProviders mask; its lines need only an installed logic.
void Analytics::Log(const std::string& message, AnalyticsProviderType providerType) {
    AnalyticsLogic* logic = Logic();
    if (!logic || !AnalyticsProviderTypes::Within(AnalyticsProviderTypes::Bits(providerType),
                                                  logic->Settings().LoggedProviders))
        return;
    spdlog::info("[Analytics] [{}] {}", AnalyticsProviderTypeName(providerType), message);
}

void Analytics::LogError(const std::string& message, AnalyticsProviderType providerType) {
    AnalyticsLogic* logic = Logic();
    if (!logic || !AnalyticsProviderTypes::Within(AnalyticsProviderTypes::Bits(providerType),
                                                  logic->Settings().LoggedProviders))
        return;
    spdlog::error("[Analytics] [{}] {}", AnalyticsProviderTypeName(providerType), message);
}

std::string Analytics::AdTypeToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "inter";
        case AdType::Rewarded: return "reward";
        case AdType::Banner: return "banner";
        case AdType::AppOpen: return "appopen";
    }
    // The switch has no default, so compilers can warn when a new AdType lacks a name. A combined
    // or unknown value ends up here.
    throw std::invalid_argument("type");
}

// The id lives in the installed logic, so one set before Install is not kept.
void Analytics::SetAppMetricaDeviceId(std::string id) {
    if (AnalyticsLogic* logic = Logic()) logic->AppMetricaDeviceId = std::move(id);
}

void Analytics::SetFirebaseInstanceId(std::string id) {
    if (AnalyticsLogic* logic = Logic()) logic->FirebaseInstanceId = std::move(id);
}

}  // namespace kalden
