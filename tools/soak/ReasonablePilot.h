#pragma once

#include <optional>

#include "tools/soak/SoakPilot.h"

namespace tools::soak {

// A fair human stand-in: heads for the other cars (their middle when far, the nearest one
// when close, to push it), drives along its starting heading when it is alone, steers away
// from the arena's edge and backs out when stuck.
class ReasonablePilot final : public SoakPilot {
public:
    PilotControls Decide(const PilotView& view, double deltaSeconds) override;

private:
    engine::Vec3 ChooseTarget(const PilotView& view) const;
    // -1..1: which way the ground ahead says to turn; 0 when the way ahead is clear.
    float EdgeSteer(const PilotView& view, bool& edgeAhead) const;

    std::optional<engine::Vec3> startHeading_;
    double slowSeconds_ = 0.0;
    double reverseSecondsLeft_ = 0.0;
};

}  // namespace tools::soak
