/*
 * Turns a JSON file into a complete Settings value even when the input is bad. Load opens and
 * parses the file, and FromJson starts from default-constructed settings and lets the Read
 * functions overwrite single members through Reader. A last pass puts out-of-range numbers back to
 * their defaults. Problems gather as text in one vector that the root Reader and its nested
 * Readers share, and Load logs them at the end.
 */
#include "services/kalden/Settings.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace kalden {

namespace {

using nlohmann::json;

// Reads one member into `out` when it is present and of the right type; otherwise names it.
class Reader {
public:
    // Holds references to the JSON object and the warnings, so both must outlive the Reader; only
    // the path is its own.
    Reader(const json& object, std::string path, std::vector<std::string>& warnings)
        : object_(object), path_(std::move(path)), warnings_(warnings) {}

    // An absent member leaves `out` as it was and adds no warning; a member of the wrong type,
    // null included, adds one. The other typed readers follow the same rule, so `out` must already
    // hold the default.
    void Bool(const char* name, bool& out) {
        if (const json* v = Find(name)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Wrong(name, "a boolean");
        }
    }
    void Int(const char* name, int& out) {
        if (const json* v = Find(name)) {
            // A number written with a fraction is a float to the parser, so 60 is accepted and
            // 60.0 is not.
            if (v->is_number_integer()) out = v->get<int>();
            else Wrong(name, "an integer");
        }
    }
    void Float(const char* name, float& out) {
        if (const json* v = Find(name)) {
            if (v->is_number() && std::isfinite(v->get<double>())) out = v->get<float>();
            else Wrong(name, "a finite number");
        }
    }
    void Text(const char* name, std::string& out) {
        if (const json* v = Find(name)) {
            if (v->is_string()) out = v->get<std::string>();
            else Wrong(name, "a text");
        }
    }
    void TextList(const char* name, std::vector<std::string>& out) {
        if (const json* v = Find(name)) {
            // The list is taken whole or not at all: ["a", 1] keeps the default list. An empty
            // array passes the test and clears the list.
            const bool texts = v->is_array() && std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_string(); });
            if (texts) out = v->get<std::vector<std::string>>();
            else Wrong(name, "a list of texts");
        }
    }
    void Mask(const char* name, std::int32_t& out) {
        if (const json* v = Find(name)) {
            // Negative numbers pass, so a mask with every bit set can be written as -1.
            if (v->is_number_integer()) out = v->get<std::int32_t>();
            else Wrong(name, "an integer mask");
        }
    }
    Reader Object(const char* name) {
        const json* v = Find(name);
        if (v && !v->is_object()) Wrong(name, "an object");
        // A missing or mistyped object becomes a Reader over an empty one, so its members all keep
        // their defaults and a wrong type gives one warning, not one per member. The path grows
        // with each level: "AdsSettings." and then "AppLovin." lead to names such as
        // "AdsSettings.AppLovin.BannerWidth".
        return Reader(v && v->is_object() ? *v : Empty(), path_ + name + ".", warnings_);
    }
    // The pointer leads into the JSON document and is valid only as long as that is; null means
    // absent.
    const json* Find(const char* name) const {
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }
    void Wrong(const char* name, const char* expected) {
        warnings_.push_back(path_ + name + " must be " + expected + "; the default is kept");
    }
    const std::string& Path() const { return path_; }
    std::vector<std::string>& Warnings() { return warnings_; }

private:
    // Static because a Reader keeps a reference to its object, and a temporary would be gone by
    // the time it is read.
    static const json& Empty() {
        static const json empty = json::object();
        return empty;
    }
    const json& object_;
    std::string path_;
    std::vector<std::string>& warnings_;
};

void ReadUnitId(Reader r, UnitId& id) {
    r.Text("Android", id.Android);
    r.Text("AndroidAgeRestricted", id.AndroidAgeRestricted);
    r.Text("Ios", id.Ios);
    r.Text("IosAgeRestricted", id.IosAgeRestricted);
}

// The name must match exactly, case included; `out` is untouched when none does.
bool AdTypeFromText(const std::string& text, AdType& out) {
    for (AdType type : AdTypes::Members) {
        if (AdTypeName(type) == text) {
            out = type;
            return true;
        }
    }
    return false;
}

void ReadAppLovin(Reader r, AppLovinSettings& s) {
    if (const json* list = r.Find("AutoLoad")) {
        std::vector<AdType> types;
        bool ok = list->is_array();
        // A value that is not an array is replaced by an empty one, as iterating a plain JSON
        // value would visit the value itself.
        for (const json& item : ok ? *list : json::array()) {
            AdType type{};
            if (item.is_string() && AdTypeFromText(item.get<std::string>(), type)) types.push_back(type);
            else ok = false;
        }
        // One unknown name rejects the whole list and keeps the default, while an empty array is
        // valid and leaves nothing to auto-load.
        if (ok) s.AutoLoad = std::move(types);
        else r.Wrong("AutoLoad", "a list of ad type names");
    }
    r.Text("SdkKey", s.SdkKey);
    r.Bool("AddVersionToPlacement", s.AddVersionToPlacement);
    if (const json* c = r.Find("BannerBackgroundColor")) {
        // All four entries are checked before the first is written, so the colour is never half
        // replaced. The size test also keeps the indexing below within the array.
        bool ok = c->is_array() && c->size() == 4;
        for (std::size_t i = 0; ok && i < 4; ++i) ok = (*c)[i].is_number();
        if (ok) {
            for (std::size_t i = 0; i < 4; ++i) s.BannerBackgroundColor[i] = (*c)[i].get<float>();
        } else {
            r.Wrong("BannerBackgroundColor", "four numbers r, g, b, a");
        }
    }
    r.Bool("DisableBannerAutoRefresh", s.DisableBannerAutoRefresh);
    r.Bool("AdaptiveBanner", s.AdaptiveBanner);
    r.Int("BannerWidth", s.BannerWidth);
    r.Int("BannerPosition", s.BannerPosition);
    ReadUnitId(r.Object("InterstitialId"), s.InterstitialId);
    ReadUnitId(r.Object("RewardedId"), s.RewardedId);
    ReadUnitId(r.Object("AppOpenId"), s.AppOpenId);
    ReadUnitId(r.Object("BannerId"), s.BannerId);
}

void ReadAds(Reader r, AdsSettings& s) {
    r.Bool("Log", s.Log);
    r.Int("FirstInterFirstSessionCooldown", s.FirstInterFirstSessionCooldown);
    r.Int("InterCooldown", s.InterCooldown);
    r.Bool("DropInterTimerAfterRewarded", s.DropInterTimerAfterRewarded);
    r.Int("InterCooldownAfterReward", s.InterCooldownAfterReward);
    r.Bool("FakeAdIfNotInterstitial", s.FakeAdIfNotInterstitial);
    r.Text("AdsDefaultPlacement", s.AdsDefaultPlacement);
    r.Text("BannerDefaultPlacement", s.BannerDefaultPlacement);
    r.Bool("AppOpenAdsActive", s.AppOpenAdsActive);
    r.Int("AppOpenAdsCooldown", s.AppOpenAdsCooldown);
    r.Text("AppOpenPlacement", s.AppOpenPlacement);
    r.Bool("ShowBannerOnStart", s.ShowBannerOnStart);
    r.Bool("NeverSleep", s.NeverSleep);
    r.Int("SleepTimeout", s.SleepTimeout);
    r.Int("PingNetworkCooldown", s.PingNetworkCooldown);
    r.Text("PingEndpoint", s.PingEndpoint);
    ReadAppLovin(r.Object("AppLovin"), s.AppLovin);
}

void ReadAnalytics(Reader r, AnalyticsSettings& s) {
    r.Mask("EnabledProviders", s.EnabledProviders);
    r.Mask("LoggedProviders", s.LoggedProviders);
    r.Mask("AdRevenueReceivers", s.AdRevenueReceivers);
    r.Bool("SendAdShowEventsToAppMetrica", s.SendAdShowEventsToAppMetrica);
    r.Bool("SendSessionEventToAppMetrica", s.SendSessionEventToAppMetrica);
    r.TextList("UsdRateUris", s.UsdRateUris);
    Reader m = r.Object("AppMetrica");
    m.Text("ApiKey", s.AppMetrica.ApiKey);
    m.Bool("CrashReporting", s.AppMetrica.CrashReporting);
    m.Int("SessionTimeout", s.AppMetrica.SessionTimeout);
    m.Bool("LocationTracking", s.AppMetrica.LocationTracking);
    m.Bool("DataSendingEnabled", s.AppMetrica.DataSendingEnabled);
    m.Bool("RevenueAutoTrackingEnabled", s.AppMetrica.RevenueAutoTrackingEnabled);
    Reader t = r.Object("Tenjin");
    t.Text("ApiKeyAndroid", s.Tenjin.ApiKeyAndroid);
    t.Text("ApiKeyIos", s.Tenjin.ApiKeyIos);
    t.Int("StoreType", s.Tenjin.StoreType);
    t.Bool("RequestATT", s.Tenjin.RequestATT);
    t.Bool("SendSKAD", s.Tenjin.SendSKAD);
    // Read through an int that starts at the current setting, so an absent or mistyped member
    // writes the same value back. A 3 fails the range test, gives a warning and leaves the setting
    // alone.
    int method = static_cast<int>(s.Tenjin.ImpressionsMethodType);
    t.Int("ImpressionsMethodType", method);
    if (method >= 0 && method <= 2) s.Tenjin.ImpressionsMethodType = static_cast<ImpressionsMethod>(method);
    else t.Wrong("ImpressionsMethodType", "0, 1 or 2");
    t.Bool("ImportAttributionToAppMetrica", s.Tenjin.ImportAttributionToAppMetrica);
    t.Bool("ApplyJava11CompatibilityPatch", s.Tenjin.ApplyJava11CompatibilityPatch);
    t.Bool("OptInOutUsingCMP", s.Tenjin.OptInOutUsingCMP);
}

}  // namespace

// Collects every problem instead of stopping at the first, and changes nothing; FromJson does the
// repair.
std::vector<std::string> Settings::Validate() const {
    std::vector<std::string> problems;
    auto nonNegative = [&](const char* name, int value) {
        if (value < 0) problems.push_back(std::string("AdsSettings.") + name + " must be 0 or more seconds");
    };
    // The type needs its namespace here, because inside Settings the plain name means the member.
    const kalden::AdsSettings& a = AdsSettings;
    nonNegative("FirstInterFirstSessionCooldown", a.FirstInterFirstSessionCooldown);
    nonNegative("InterCooldown", a.InterCooldown);
    nonNegative("InterCooldownAfterReward", a.InterCooldownAfterReward);
    nonNegative("AppOpenAdsCooldown", a.AppOpenAdsCooldown);
    nonNegative("SleepTimeout", a.SleepTimeout);
    // Zero is refused here, unlike for the other cooldowns, since it would leave no pause between
    // pings.
    if (a.PingNetworkCooldown < 1) problems.push_back("AdsSettings.PingNetworkCooldown must be 1 second or more");
    if (a.AppLovin.BannerWidth < 1) problems.push_back("AdsSettings.AppLovin.BannerWidth must be 1 dp or more");
    if (a.AppLovin.BannerPosition < 0 || a.AppLovin.BannerPosition > 8)
        problems.push_back("AdsSettings.AppLovin.BannerPosition must be 0..8");
    if (AnalyticsSettings.AppMetrica.SessionTimeout < 0)
        problems.push_back("AnalyticsSettings.AppMetrica.SessionTimeout must be 0 or more seconds");
    return problems;
}

Settings Settings::FromJson(const nlohmann::json& json, std::vector<std::string>& warnings) {
    Settings settings;
    if (!json.is_object()) {
        warnings.push_back("the settings must be a JSON object; the defaults are used");
        return settings;
    }
    Reader root(json, "", warnings);
    root.Text("version", settings.version);
    ReadAds(root.Object("AdsSettings"), settings.AdsSettings);
    ReadAnalytics(root.Object("AnalyticsSettings"), settings.AnalyticsSettings);
    // Out-of-range values fall back one by one, so the rest of the asset still counts.
    const Settings defaults;
    // Validate has to run before the repairs below; after them it would find nothing to report.
    for (const std::string& problem : settings.Validate()) warnings.push_back(problem + "; the default is used");
    kalden::AdsSettings& a = settings.AdsSettings;
    const kalden::AdsSettings& d = defaults.AdsSettings;
    // Each `bad` condition repeats a test in Validate, and the two must stay in step, or a warning
    // would promise a default that is never applied. For example, an InterCooldown of -5 is
    // reported above and becomes 60 here.
    auto fix = [](int& value, int fallback, bool bad) {
        if (bad) value = fallback;
    };
    fix(a.FirstInterFirstSessionCooldown, d.FirstInterFirstSessionCooldown, a.FirstInterFirstSessionCooldown < 0);
    fix(a.InterCooldown, d.InterCooldown, a.InterCooldown < 0);
    fix(a.InterCooldownAfterReward, d.InterCooldownAfterReward, a.InterCooldownAfterReward < 0);
    fix(a.AppOpenAdsCooldown, d.AppOpenAdsCooldown, a.AppOpenAdsCooldown < 0);
    fix(a.SleepTimeout, d.SleepTimeout, a.SleepTimeout < 0);
    fix(a.PingNetworkCooldown, d.PingNetworkCooldown, a.PingNetworkCooldown < 1);
    fix(a.AppLovin.BannerWidth, d.AppLovin.BannerWidth, a.AppLovin.BannerWidth < 1);
    fix(a.AppLovin.BannerPosition, d.AppLovin.BannerPosition,
        a.AppLovin.BannerPosition < 0 || a.AppLovin.BannerPosition > 8);
    fix(settings.AnalyticsSettings.AppMetrica.SessionTimeout, defaults.AnalyticsSettings.AppMetrica.SessionTimeout,
        settings.AnalyticsSettings.AppMetrica.SessionTimeout < 0);
    return settings;
}

Settings Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        spdlog::warn("{}: cannot read {}; the in-code defaults are used", AssetName, file.string());
        return Settings{};
    }
    // The last argument turns exceptions off: a syntax error yields a discarded value, which the
    // next check catches.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        spdlog::warn("{}: {} is not valid JSON; the in-code defaults are used", AssetName, file.string());
        return Settings{};
    }
    std::vector<std::string> warnings;
    // FromJson only returns its warnings, so another caller can inspect them without a log; here
    // each is logged under the asset's name.
    Settings settings = FromJson(json, warnings);
    for (const std::string& warning : warnings) spdlog::warn("{}: {}", AssetName, warning);
    return settings;
}

}  // namespace kalden
