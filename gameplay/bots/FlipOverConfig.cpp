/*
 * Checks the recovery's settings one after another and returns all findings together; an empty
 * list means that no check failed.
 */
#include "gameplay/bots/FlipOverConfig.h"

#include "gameplay/bots/ConfigProblems.h"

namespace gameplay::bots {

std::vector<std::string> FlipOverConfig::Validate(const std::string& field) const {
    std::vector<std::string> out;
    ConfigProblems problems(out);
    problems.CheckNonNegative(field + ".TeleportHeight", TeleportHeight);
    for (int axis = 0; axis < 3; ++axis) {
        // Force and torque carry a direction, so negative values pass. The axis is named by index:
        // y is FlipForce[1].
        problems.CheckFinite(fmt::format("{}.FlipForce[{}]", field, axis), FlipForce[axis]);
        problems.CheckFinite(fmt::format("{}.FlipTorque[{}]", field, axis), FlipTorque[axis]);
    }
    problems.CheckNonNegative(field + ".TimeBeforeFlip", TimeBeforeFlip);
    problems.CheckNonNegative(field + ".VelocityThreshold", VelocityThreshold);
    problems.CheckRange(field + ".AngleThreshold", AngleThreshold, 0.0f, 180.0f);
    return out;
}

}  // namespace gameplay::bots
