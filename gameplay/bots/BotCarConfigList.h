#pragma once

#include <string>
#include <vector>

#include "gameplay/bots/BotCarConfig.h"
#include "gameplay/bots/NamesGenerator.h"

namespace gameplay::bots {

// The bot cars of one match scene and their name lists.
struct BotCarConfigList {
    std::vector<BotCarConfig> BotConfigs;
    gameplay::bots::NamesGenerator NamesGenerator;

    // An empty pool is a problem: no bot can be built from it.
    std::vector<std::string> Validate(const std::string& field = "BotCarConfigList") const;
};

}  // namespace gameplay::bots
