/*
 * Phases of a round, which the model announces and listeners act on.
 */
#pragma once

namespace modes::sumo {

enum class SumoRoundState { None = 0, BetweenRounds = 1, InProgress = 2, InstantDeath = 3 };

}  // namespace modes::sumo
