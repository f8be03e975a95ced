#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/JsonRead.h"
#include "gameplay/bots/BotCarConfigList.h"
#include "gameplay/bots/BotLogicConfig.h"
#include "gameplay/bots/FlipOverConfig.h"

namespace gameplay::bots {

// Reads the bot designer data under <assets>/config: bot car pools from bots/<id>.json,
// name lists from bots/<id>.json when named by id, flip settings from flip/<id>.json when
// named by id (inline objects work everywhere). Anything missing or unreadable keeps its
// in-code default and is reported in `problems`, then the Validate() findings follow.
class BotConfigLoader {
public:
    explicit BotConfigLoader(std::filesystem::path configDirectory) : directory_(std::move(configDirectory)) {}

    BotLogicConfig ReadBotLogicConfig(const engine::json::Json& json, std::vector<std::string>& problems) const;
    // `json` is an object or the id of a flip file.
    FlipOverConfig ReadFlipOverConfig(const engine::json::Json& json, const std::string& field,
                                      std::vector<std::string>& problems) const;
    BotCarConfig ReadBotCarConfig(const engine::json::Json& json, const std::string& field,
                                  std::vector<std::string>& problems) const;
    BotCarConfigList LoadBotCarConfigList(const std::string& id, std::vector<std::string>& problems) const;

private:
    NamesGenerator ReadNames(const engine::json::Json& json, const std::string& field,
                             std::vector<std::string>& problems) const;

    std::filesystem::path directory_;
};

}  // namespace gameplay::bots
