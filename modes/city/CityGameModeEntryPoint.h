#pragma once

#include "core/scopes/BaseEntryPoint.h"

namespace modes::city {

// City has no rules of its own: its entry point drives no controllers.
class CityGameModeEntryPoint final : public core::scopes::BaseEntryPoint {};

}  // namespace modes::city
