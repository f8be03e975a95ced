#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace services::ads {

// The designer data of the object that carries the three ad wrappers
// (assets/config/ads_wrappers.json).
struct AdsWrappersConfig {
    // A synthesised clip: "Jingle", "Click" or "None".
    std::string SuccessSound = "Jingle";
    // 0..1.
    float SuccessSoundVolume = 0.8f;
    // The banner ad unit; the same local id as the layer's banner unit.
    std::string BannerUnitId = "local_banner";

    std::vector<std::string> Validate() const;
    // A missing or broken file gives the defaults, with a warning.
    static AdsWrappersConfig Load(const std::filesystem::path& file);
};

}  // namespace services::ads
