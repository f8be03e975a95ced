/*
 * Maps each kind of damage source to the match result reported for it, and refuses numbers that
 * name no kind.
 */
#include "core/state/DamageSourceType.h"

#include <stdexcept>
#include <string>

namespace core::state {

MatchResultAnalytic ToMatchResultAnalytic(DamageSourceType damageSourceType) {
    switch (damageSourceType) {
        case DamageSourceType::None: return MatchResultAnalytic::Lose;
        case DamageSourceType::OutOfBoundsFall: return MatchResultAnalytic::Fall;
        case DamageSourceType::TimeOut: return MatchResultAnalytic::Lose;
        case DamageSourceType::Damage: return MatchResultAnalytic::Death;
    }
    // Reached only by a value cast from outside the enumeration, such as 7, since every named case
    // returns.
    throw std::out_of_range("damageSourceType: " + std::to_string(static_cast<int>(damageSourceType)) +
                            " is not a DamageSourceType");
}

}  // namespace core::state
