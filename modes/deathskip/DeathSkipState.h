/*
 * Gives three named states fixed integer values, with None as zero.
 */
#pragma once

namespace modes::deathskip {

enum class DeathSkipState { None = 0, Cooldown = 1, Movement = 2 };

}  // namespace modes::deathskip
