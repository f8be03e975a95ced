/*
 * Glues a name together from one language's lists, in a fixed order and with no separator. Names
 * already given are not remembered, so two bots can get the same one.
 */
#include "gameplay/bots/NamesGenerator.h"

#include <spdlog/spdlog.h>

namespace gameplay::bots {
namespace {

void AppendRandom(std::string& name, const std::vector<std::string>& parts, core::utilities::RandomSource& random) {
    if (parts.empty()) return;
    // The bounds are the first and last index; an empty list would make the last one -1, hence the
    // early return.
    name += parts[static_cast<std::size_t>(random.Range(0, static_cast<int>(parts.size()) - 1))];
}

bool HalfChance(core::utilities::RandomSource& random) { return random.Range(0.0f, 1.0f) > 0.5f; }

}  // namespace

std::string NamesGenerator::Generate(core::sdk::LanguageType language, core::utilities::RandomSource& random) const {
    const bool russian = language == core::sdk::LanguageType::Russian || language == core::sdk::LanguageType::Ukrainian;
    const Config& config = russian ? RuConfig : EnConfig;
    std::string name;
    if (HalfChance(random)) AppendRandom(name, config.Prefixes, random);
    AppendRandom(name, config.FirstRoots, random);
    if (HalfChance(random)) AppendRandom(name, config.SecondRoots, random);
    if (HalfChance(random)) AppendRandom(name, config.Postfixes, random);
    // Reached when there are no first roots and the optional parts added nothing. The empty name
    // is still returned.
    if (name.empty()) spdlog::warn("NamesGenerator: no name parts for this language; the bot stays unnamed");
    return name;
}

// Only first roots are required, as they are the one part not left to chance; the other lists may
// be empty.
std::vector<std::string> NamesGenerator::Validate(const std::string& field) const {
    std::vector<std::string> out;
    if (RuConfig.FirstRoots.empty()) out.push_back(field + "._ruConfig.FirstRoots: must hold at least 1 root");
    if (EnConfig.FirstRoots.empty()) out.push_back(field + "._enConfig.FirstRoots: must hold at least 1 root");
    return out;
}

}  // namespace gameplay::bots
