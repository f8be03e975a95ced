#pragma once

#include <cstddef>
#include <optional>

#include "core/utilities/RandomSource.h"
#include "modes/sumo/SumoLevelView.h"

namespace modes::sumo {

// The zone's point for a round: up to 15 uniform draws, the first that differs from the
// last point and, in the first round, is no first-round exception; when none does, the
// fifteenth draw stands (a level with one point reuses it every round). The level must
// hold at least one point.
class SafeZonePointChooser {
public:
    static constexpr int kMaxTries = 15;

    static std::size_t Choose(const SumoLevelView& level, std::optional<std::size_t> lastPoint, int currentRound,
                              core::utilities::RandomSource& random);
};

}  // namespace modes::sumo
