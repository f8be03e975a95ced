/*
 * Gives a nitro state its name as fixed text, which the caller needn't free.
 */
#include "gameplay/abilities/NitroState.h"

namespace gameplay::abilities {

const char* ToString(NitroState state) {
    switch (state) {
        case NitroState::None: return "None";
        case NitroState::Idle: return "Idle";
        case NitroState::TryingToBoost: return "TryingToBoost";
        case NitroState::Boosting: return "Boosting";
        case NitroState::Locked: return "Locked";
    }
    // Reached only when the value matches none of the enumerators.
    return "?";
}

}  // namespace gameplay::abilities
