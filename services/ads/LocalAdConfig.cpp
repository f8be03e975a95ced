/*
 * Turns the house ad's JSON into a LocalAdConfig in two passes: FromJson reads it member by member
 * and collects warnings, then Validate checks the result. Load runs both and logs their messages,
 * but returns the configuration whatever they report.
 */
#include "services/ads/LocalAdConfig.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace services::ads {

std::vector<std::string> LocalAdConfig::Validate() const {
    std::vector<std::string> problems;
    // The finite check is needed because NaN would pass both range comparisons.
    if (!std::isfinite(BlockAdTimeMax) || BlockAdTimeMax < 0.0f || BlockAdTimeMax > 60.0f)
        problems.push_back("BlockAdTimeMax must be 0 to 60 seconds");
    if (Ads.empty()) problems.push_back("Ads must list at least one application");
    for (std::size_t i = 0; i < Ads.size(); ++i) {
        // One orientation is enough; only an entry with neither is a problem.
        if (Ads[i].horizontalObj.empty() && Ads[i].verticalObj.empty())
            problems.push_back("Ads[" + std::to_string(i) + "] needs HorizontalObj or VerticalObj");
        // StoreUrl doubles as the identifier check: an empty result means it was not accepted.
        if (kalden::LocalAd::StoreUrl(Ads[i].applicationIdentifier).empty())
            problems.push_back("Ads[" + std::to_string(i) + "].ApplicationIdentifier must be letters, digits, '.' or '_'");
    }
    return problems;
}

LocalAdConfig LocalAdConfig::FromJson(const nlohmann::json& json, std::vector<std::string>& warnings) {
    LocalAdConfig config;
    if (!json.is_object()) {
        warnings.push_back("the file must hold a JSON object");
        return config;
    }
    // An absent member is silent and leaves the output as it was; only a value of the wrong type
    // adds a warning.
    auto text = [&](const nlohmann::json& object, const char* name, std::string& out, const std::string& path) {
        auto it = object.find(name);
        if (it == object.end()) return;
        if (it->is_string()) out = it->get<std::string>();
        else warnings.push_back(path + name + " must be a text");
    };
    text(json, "ApplicationIdentifier", config.ApplicationIdentifier, "");
    if (auto it = json.find("BlockAdTimeMax"); it != json.end()) {
        // Checked as a double before narrowing to float. 60 is accepted, while 75 adds a warning
        // and leaves 6.
        const bool ok = it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0 &&
                        it->get<double>() <= 60.0;
        if (ok) config.BlockAdTimeMax = it->get<float>();
        else warnings.push_back("BlockAdTimeMax must be 0 to 60 seconds; the default is kept");
    }
    auto ads = json.find("Ads");
    if (ads != json.end() && !ads->is_array()) warnings.push_back("Ads must be a list");
    // A missing list is not warned about here; Validate reports the empty result.
    if (ads == json.end() || !ads->is_array()) return config;
    for (std::size_t i = 0; i < ads->size(); ++i) {
        const nlohmann::json& entry = (*ads)[i];
        // Indexes here are positions in the file, whereas Validate counts the entries that were
        // kept. If entry 0 is dropped, the file's Ads[1] is Ads[0] in Validate's messages.
        const std::string path = "Ads[" + std::to_string(i) + "].";
        if (!entry.is_object()) {
            warnings.push_back(path + " must be an object; dropped");
            continue;
        }
        kalden::LocalAd::Ads ad;
        text(entry, "HorizontalObj", ad.horizontalObj, path);
        text(entry, "VerticalObj", ad.verticalObj, path);
        text(entry, "ApplicationIdentifier", ad.applicationIdentifier, path);
        text(entry, "MarketGameName", ad.marketGameName, path);
        text(entry, "MarketGameId", ad.marketGameId, path);
        if (ad.horizontalObj.empty() && ad.verticalObj.empty()) {
            warnings.push_back(path + " names no object; dropped");
            continue;
        }
        config.Ads.push_back(std::move(ad));
    }
    return config;
}

LocalAdConfig LocalAdConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Parsing does not throw: broken text gives a discarded value and an unopened file gives null,
    // and FromJson rejects both as not an object.
    const nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    std::vector<std::string> warnings;
    LocalAdConfig config = FromJson(json, warnings);
    if (!in) warnings.push_back("missing; the house ad has no entries");
    for (const std::string& warning : warnings) spdlog::warn("local_ad.json: {}", warning);
    // These problems are only logged. An entry with an unaccepted ApplicationIdentifier, for
    // example, stays in the list.
    for (const std::string& problem : config.Validate()) spdlog::warn("local_ad.json: {}", problem);
    return config;
}

}  // namespace services::ads
