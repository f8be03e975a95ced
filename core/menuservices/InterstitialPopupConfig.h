#pragma once

#include <string>

namespace core::menuservices {

// Stand-in for one offer popup's configuration until the offers feature lands.
struct InterstitialPopupConfig {
    std::string Id;
    // Owned already (bought): showing it is refused.
    bool Unlocked = false;
};

}  // namespace core::menuservices
