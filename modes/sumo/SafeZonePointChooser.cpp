/*
 * Picks a round's zone point by drawing at random and redrawing while the draw is unsuitable, up
 * to a fixed number of tries.
 */
#include "modes/sumo/SafeZonePointChooser.h"

namespace modes::sumo {

std::size_t SafeZonePointChooser::Choose(const SumoLevelView& level, std::optional<std::size_t> lastPoint,
                                         int currentRound, core::utilities::RandomSource& random) {
    const int count = static_cast<int>(level.SafeZonePoints.size());
    std::size_t draw = 0;
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        draw = static_cast<std::size_t>(random.Range(0, count - 1));
        const bool repeat = lastPoint && *lastPoint == draw;
        // Rounds count from 0, so exceptions bind only the first round; later rounds may use those
        // points.
        const bool excepted = currentRound == 0 && level.IsFirstRoundException(draw);
        if (!repeat && !excepted) return draw;
    }
    return draw;
}

}  // namespace modes::sumo
