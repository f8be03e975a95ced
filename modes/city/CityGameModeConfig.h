#pragma once

#include "gameplay/match/BaseGameModeConfig.h"

namespace modes::city {

// City's configuration: the base mode settings, nothing of its own.
struct CityGameModeConfig : gameplay::match::BaseGameModeConfig {};

}  // namespace modes::city
