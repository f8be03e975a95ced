/*
 * Picks a drive target and decides on jumps from downward rays alone. The round sets how far from
 * the centre the car may go on as it likes; beyond that, or with a hole ahead, it tries directions
 * on the centre's side first.
 */
#include "modes/hexagon/HexagonBotDriver.h"

#include <array>

namespace modes::hexagon {

using engine::Vec3;

// With 7 per ring, an edge offset of 10 and 5 rings, round 0 gives 7 * 5 - 10 = 25, kept as 625,
// and round 1 gives 18, kept as 324.
void HexagonBotDriver::OnRoundChanged(int round, int ringCount) {
    const float r = config_->BotMaxDistanceFromCenterPerCircle * static_cast<float>(ringCount - round) -
                    config_->BotOffsetFromMapEdge;
    allowedDistanceSquared_ = r * r;
}

bool HexagonBotDriver::Probe(const CarFrame& car, const Vec3& direction, const GroundProbe& probe) const {
    // The ray starts one unit above the car. With an offset of 10 and a length of 5 it tests the
    // floor 10 units out, down to 4 below the car's position.
    const Vec3 origin = car.Position + direction * config_->DirectionChangeRayOffset + car.Up;
    return probe(origin, car.Up * -1.0f, config_->GroundCheckRayLength);
}

std::optional<Vec3> HexagonBotDriver::ChooseTarget(const CarFrame& car, const Vec3& centre,
                                                   const GroundProbe& probe) const {
    const auto target = [&car](const Vec3& direction) { return car.Position + direction * TARGET_DISTANCE; };
    const Vec3 toCentre = centre - car.Position;
    if (toCentre.SqrLength() < allowedDistanceSquared_) {
        const Vec3 ahead = (car.Forward + car.Right * defaultOffset_).Normalized();
        if (Probe(car, ahead, probe)) return target(ahead);
    }
    // The centre lies on the right when the right axis does not point away from it (a car
    // on the centre itself counts as having it on the right).
    const bool centreOnRight = engine::Dot(car.Right, toCentre.Normalized()) >= 0.0f;
    const Vec3 side = centreOnRight ? car.Right : car.Right * -1.0f;
    // Directions are tried from the forward diagonal on the centre's side to the side facing away
    // from it, and the first with ground wins.
    const std::array<Vec3, 4> order{(car.Forward + side).Normalized(), side, (car.Forward - side).Normalized(),
                                    side * -1.0f};
    for (const Vec3& direction : order) {
        if (Probe(car, direction, probe)) return target(direction);
    }
    return std::nullopt;
}

bool HexagonBotDriver::WantsJump(const CarFrame& car, const GroundProbe& probe) const {
    const Vec3 origin = car.Position + car.Forward * config_->GroundCheckRayOffset + car.Up;
    return !probe(origin, car.Up * -1.0f, config_->GroundCheckRayLength);
}

}  // namespace modes::hexagon
