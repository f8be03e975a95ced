#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/localization/LocalizationTable.h"

namespace core::config {

// Reads the designer data under <assets>/config: game_config.json and the assets it names
// by id (settings, currencies, rarities, car selection, cars/<id>.json, offer popups).
// Texts are either inline {"ru", "en", "de", "fr"} objects or ids of the localization
// table. Anything missing or unreadable keeps its in-code default and is reported.
class GameConfigLoader {
public:
    struct Result {
        std::shared_ptr<GameConfig> config;
        // Read errors, then the Validate() findings.
        std::vector<std::string> problems;
    };

    GameConfigLoader(std::filesystem::path configDirectory, const localization::LocalizationTable& texts)
        : directory_(std::move(configDirectory)), texts_(texts) {}

    // Never throws; logs every problem as an error.
    Result Load() const;

private:
    std::filesystem::path directory_;
    const localization::LocalizationTable& texts_;
};

}  // namespace core::config
