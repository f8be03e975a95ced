#pragma once

#include <string>
#include <vector>

#include "core/sdk/Language.h"
#include "core/utilities/RandomSource.h"

namespace gameplay::bots {

// Bot names glued from parts: an optional prefix, a first root, an optional second root
// and an optional postfix, each optional part with even odds.
class NamesGenerator {
public:
    struct Config {
        std::vector<std::string> Prefixes;
        std::vector<std::string> FirstRoots;
        std::vector<std::string> SecondRoots;
        std::vector<std::string> Postfixes;
    };

    Config RuConfig;
    Config EnConfig;

    // Russian lists for Russian and Ukrainian, English ones otherwise. An empty list adds
    // nothing for its part (no index error), so empty lists give an empty name.
    std::string Generate(core::sdk::LanguageType language, core::utilities::RandomSource& random) const;

    std::vector<std::string> Validate(const std::string& field) const;
};

}  // namespace gameplay::bots
