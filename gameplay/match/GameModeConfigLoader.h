#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/match/BaseGameModeConfig.h"

namespace gameplay::match {

// Reads a mode configuration (config/modes/<id>.json). "Kind" "TimeBased" makes a race
// configuration, anything else the base one; sub-configurations name their class in
// "Type". A layer may be given by number or by name. Errors throw std::runtime_error
// naming the source and the field.
class GameModeConfigLoader {
public:
    using LayerLookup = std::function<int(std::string_view)>;

    static std::shared_ptr<BaseGameModeConfig> FromJson(const nlohmann::json& json, std::string_view source,
                                                        const LayerLookup& layers = {});
    static std::shared_ptr<BaseGameModeConfig> LoadFile(const std::filesystem::path& path,
                                                        const LayerLookup& layers = {});
    // Throws std::invalid_argument naming the field and its range.
    static void Validate(const BaseGameModeConfig& config);
};

}  // namespace gameplay::match
