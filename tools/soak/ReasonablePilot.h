#pragma once

#include <optional>

#include "tools/soak/SoakPilot.h"

namespace tools::soak {

// A fair human stand-in: holds a moderate speed, keeps inside the mode's safe area when the
// scene has one, heads for the action (the safe area, else between the arena's middle and
// the other cars) and rams the nearest car when one is close, drives along its starting
// heading when it is alone, looks ahead by its speed to turn and brake before an edge, and
// backs out when stuck. On a floor that gives way it keeps moving round the middle (away from
// a hunter overhead) and jumps holes; flying a bomber it leads the cars below. What a person
// reads off the screen it plays by too: it hurries to and holds the nearest spot of ground
// the mode names safe, keeps away from the car under the bomb (or rams the nearest car while
// it holds the bomb itself), jumps a hazard about to reach it and steers off the path of a
// small one coming at it.
class ReasonablePilot final : public SoakPilot {
public:
    PilotControls Decide(const PilotView& view, double deltaSeconds) override;

private:
    engine::Vec3 ChooseTarget(const PilotView& view, bool& pushing) const;
    // Where to drive on a floor that gives way: round the arena's middle.
    engine::Vec3 Roam(const PilotView& view) const;
    // Away from a threat overhead.
    engine::Vec3 Flee(const PilotView& view) const;
    // A threat is close enough overhead to run from, at speed.
    bool Fleeing(const PilotView& view) const;
    // Flying a bomber: over the spot where the nearest car will be when a bomb goes off,
    // dropping when over it.
    PilotControls Hunt(const PilotView& view);
    // -1..1: which way the ground ahead says to turn; 0 when the way ahead is clear.
    float EdgeSteer(const PilotView& view, bool& edgeAhead) const;

    std::optional<engine::Vec3> startHeading_;
    // Where every car stood at the start: the arena's middle, near enough.
    std::optional<engine::Vec3> arenaMiddle_;
    double slowSeconds_ = 0.0;
    double reverseSecondsLeft_ = 0.0;
    bool triggerDown_ = false;
};

}  // namespace tools::soak
