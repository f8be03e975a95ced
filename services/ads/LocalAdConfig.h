#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/kalden/LocalAd.h"

namespace services::ads {

// The house ad's designer data (assets/config/local_ad.json): the running application's
// identifier, how long the close button stays hidden, and the advertised applications
// (their objects are elements of the "local_ad" layout).
struct LocalAdConfig {
    std::string ApplicationIdentifier;
    float BlockAdTimeMax = 6.0f;
    std::vector<kalden::LocalAd::Ads> Ads;

    std::vector<std::string> Validate() const;
    // Bad members keep their defaults and bad entries are dropped, each with a warning; a
    // missing or broken file gives the defaults (no entries: a show completes at once).
    static LocalAdConfig FromJson(const nlohmann::json& json, std::vector<std::string>& warnings);
    static LocalAdConfig Load(const std::filesystem::path& file);
};

}  // namespace services::ads
