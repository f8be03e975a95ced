/*
 * Tells apart the phases of a colour tiles round, with None as zero.
 */
#pragma once

namespace modes::colortiles {

enum class ColorTilesRoundState { None = 0, BetweenRounds = 1, Countdown = 2, ColorReveal = 3, TilesHidden = 4 };

}  // namespace modes::colortiles
