/*
 * Checks a whole bot pool by collecting the findings of each car and of the name lists into one
 * flat list, without stopping at the first problem.
 */
#include "gameplay/bots/BotCarConfigList.h"

#include <spdlog/fmt/fmt.h>

namespace gameplay::bots {

std::vector<std::string> BotCarConfigList::Validate(const std::string& field) const {
    std::vector<std::string> out;
    if (BotConfigs.empty()) out.push_back(field + ".BotConfigs: must hold at least 1 bot car");
    for (std::size_t i = 0; i < BotConfigs.size(); ++i) {
        // The index goes into the path, so the second car reports under
        // "BotCarConfigList.BotConfigs[1]".
        for (std::string& problem : BotConfigs[i].Validate(fmt::format("{}.BotConfigs[{}]", field, i))) {
            out.push_back(std::move(problem));
        }
    }
    for (std::string& problem : NamesGenerator.Validate(field + ".NamesGenerator")) out.push_back(std::move(problem));
    return out;
}

}  // namespace gameplay::bots
