/*
 * Builds a new JSON object of the core's remote defaults on each call, so a caller can add keys
 * without changing another caller's set.
 */
#include "core/boot/RemoteConfigKeys.h"

#include <string>

namespace core::boot {

nlohmann::json RemoteConfigKeys::CoreDefaults() {
    nlohmann::json defaults = nlohmann::json::object();
    defaults[std::string(kNewCarConfigsEnabled)] = false;
    defaults[std::string(kCurrencyWinMultiplier)] = 1.0;
    defaults[std::string(kCurrencyDefeatMultiplier)] = 1.0;
    defaults[std::string(kTutorialConfig)] = std::string(kTutorialConfigDefault);
    return defaults;
}

}  // namespace core::boot
