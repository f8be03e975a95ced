/*
 * Reads the wrappers' settings from JSON and accepts them only as a whole: a single value that
 * fails Validate makes Load return the defaults for all of them.
 */
#include "services/ads/AdsWrappersConfig.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace services::ads {

std::vector<std::string> AdsWrappersConfig::Validate() const {
    std::vector<std::string> problems;
    if (SuccessSound != "Jingle" && SuccessSound != "Click" && SuccessSound != "None")
        problems.push_back("SuccessSound must be \"Jingle\", \"Click\" or \"None\"");
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(SuccessSoundVolume >= 0.0f && SuccessSoundVolume <= 1.0f)) problems.push_back("SuccessSoundVolume must be 0..1");
    if (BannerUnitId.empty()) problems.push_back("BannerUnitId must not be empty");
    return problems;
}

AdsWrappersConfig AdsWrappersConfig::Load(const std::filesystem::path& file) {
    AdsWrappersConfig config;
    std::ifstream in(file);
    // With exceptions off, a syntax error yields a discarded value, which is not an object and
    // takes the same path as a missing file.
    const nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        spdlog::warn("ads wrappers: {} is missing or not a JSON object; the defaults are used", file.string());
        return config;
    }
    // Filled separately so the defaults stay untouched: "Click" with a volume of 1.5 returns
    // "Jingle" and 0.8.
    AdsWrappersConfig read;
    if (auto it = json.find("SuccessSound"); it != json.end() && it->is_string()) read.SuccessSound = *it;
    if (auto it = json.find("SuccessSoundVolume"); it != json.end() && it->is_number()) read.SuccessSoundVolume = *it;
    if (auto it = json.find("BannerUnitId"); it != json.end() && it->is_string()) read.BannerUnitId = *it;
    const std::vector<std::string> problems = read.Validate();
    for (const std::string& problem : problems) spdlog::warn("ads wrappers: {}; the defaults are used", problem);
    return problems.empty() ? read : config;
}

}  // namespace services::ads
