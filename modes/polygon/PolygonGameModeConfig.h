#pragma once

#include "gameplay/match/BaseGameModeConfig.h"

namespace modes::polygon {

// Polygon's configuration: the base mode settings, nothing of its own.
struct PolygonGameModeConfig : gameplay::match::BaseGameModeConfig {};

}  // namespace modes::polygon
