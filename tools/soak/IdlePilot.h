#pragma once

#include "tools/soak/SoakPilot.h"

namespace tools::soak {

// Touches nothing: the floor of the tuning gauge (it should almost never win).
class IdlePilot final : public SoakPilot {
public:
    PilotControls Decide(const PilotView&, double) override { return {}; }
};

}  // namespace tools::soak
