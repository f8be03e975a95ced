/*
 * Steers a bot among moving mines by setting targets on its steering. Step counts frames and on
 * some of them runs LookAtMines, which estimates how the mines move and calls
 * ChooseFreshDestination when one comes near; that scores random points with Clearance. Arrivals
 * reported by the steering run WanderStep instead, which ignores the mines. A look stores
 * positions and velocities in members that the scoring reads, so it fills them before choosing.
 */
#include "modes/minearena/MineArenaBotBrain.h"

#include <algorithm>
#include <limits>

namespace modes::minearena {

MineArenaBotBrain::MineArenaBotBrain(gameplay::bots::BotSteering& steering, const MineArenaGameModeConfig& config,
                                     core::utilities::RandomSource& random, PositionSource carPosition, MinePositions mines)
    : steering_(steering),
      config_(config),
      random_(random),
      carPosition_(std::move(carPosition)),
      mines_(std::move(mines)),
      frameCounter_(random.Range(0, config.PathUpdateFrames - 1)) {
    minePositions_.reserve(16);
    previousPositions_.reserve(16);
    mineVelocities_.reserve(16);
    near_.reserve(16);
    // The handler captures this, so the brain must stay at its address while connected; Dispose
    // disconnects it.
    reached_ = steering_.ReachedTarget.Connect([this] { WanderStep(); });
}

void MineArenaBotBrain::Step(bool alive, float deltaTime) {
    if (!alive) return;
    secondsSinceLook_ += deltaTime;
    ++frameCounter_;
    // With PathUpdateFrames 5 and a starting counter of 3, the looks fall on steps 2, 7 and 12.
    // The setting must not be 0, as it is the divisor.
    if (frameCounter_ % config_.PathUpdateFrames == 0) LookAtMines();
}

void MineArenaBotBrain::LookAtMines() {
    const std::size_t count = mines_(minePositions_);
    // Grows only, so flags from earlier looks survive and a new mine starts as not near.
    if (near_.size() < count) near_.resize(count, false);
    mineVelocities_.assign(count, engine::Vec3{});
    // Positions are paired by index, so a changed count leaves the velocities at zero for this
    // look. A mine that moved 1 unit in 0.1 s gets 10 units/s.
    if (previousPositions_.size() == count && secondsSinceLook_ > 0.0f) {
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vec3 moved = (minePositions_[i] - previousPositions_[i]) * (1.0f / secondsSinceLook_);
            mineVelocities_[i] = {moved.x, 0.0f, moved.z};
        }
    }
    previousPositions_.assign(minePositions_.begin(), minePositions_.begin() + static_cast<std::ptrdiff_t>(count));
    secondsSinceLook_ = 0.0f;
    const float range = config_.MineCloseRange * config_.MineCloseRange;
    const engine::Vec3 car = carPosition_();
    for (std::size_t i = 0; i < count; ++i) {
        const bool near = (minePositions_[i] - car).SqrLength() < range ||
                          (minePositions_[i] - steering_.TargetPosition()).SqrLength() < range;
        // Reacts to the change only: a mine that stays near causes no second choice until a look
        // has found it away and cleared its flag.
        if (near && !near_[i]) {
            near_[i] = true;
            ChooseFreshDestination();
        } else if (!near) {
            near_[i] = false;
        }
    }
}

float MineArenaBotBrain::Clearance(const engine::Vec3& from, const engine::Vec3& to) const {
    const engine::Vec3 way{to.x - from.x, 0.0f, to.z - from.z};
    const float length = way.Length();
    // A way of almost no length gets a zero direction, which avoids dividing by zero.
    const engine::Vec3 direction = length > 0.00001f ? way * (1.0f / length) : engine::Vec3{};
    float clearance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < minePositions_.size(); ++i) {
        // Before the first look there are no velocities, so the mines count as standing still.
        const engine::Vec3 velocity = i < mineVelocities_.size() ? mineVelocities_[i] : engine::Vec3{};
        // From the first step on: where the car stands now is the same for every draw.
        for (float t = kLookAheadStep; t <= kLookAheadSeconds + 0.001f; t += kLookAheadStep) {
            // The car stops at its destination: a 4 m way at 8 m/s ends after 0.5 s, and later
            // samples keep it there.
            const engine::Vec3 car = direction * std::min(t * kAssumedCarSpeed, length);
            const engine::Vec3 mine = minePositions_[i] + velocity * t;
            const engine::Vec3 gap{mine.x - from.x - car.x, 0.0f, mine.z - from.z - car.z};
            clearance = std::min(clearance, gap.Length());
        }
    }
    // Without mines this is still the largest float, so the first draw is accepted.
    return clearance;
}

void MineArenaBotBrain::ChooseFreshDestination() {
    // Looking at the mines keeps their positions fresh; the first destination fetches them.
    if (minePositions_.empty()) mines_(minePositions_);
    const engine::Vec3 car = carPosition_();
    engine::Vec3 best{};
    // Below the smallest possible distance, so the first draw becomes the best so far even at
    // clearance 0.
    float bestClearance = -1.0f;
    for (int draw = 0; draw < kDestinationDraws; ++draw) {
        const engine::Vec2 u = random_.InsideUnitCircle();
        const engine::Vec3 candidate{u.x * config_.MaxPointRadius, 0.0f, u.y * config_.MaxPointRadius};
        const float clearance = Clearance(car, candidate);
        if (clearance > bestClearance) {
            best = candidate;
            bestClearance = clearance;
        }
        if (clearance >= config_.MineCloseRange) break;
    }
    steering_.SetTargetPosition(best);
}

void MineArenaBotBrain::WanderStep() {
    const engine::Vec3 car = carPosition_();
    const engine::Vec2 u = random_.InsideUnitCircle();
    engine::Vec3 p{car.x + u.x * config_.IdlePointRadius, car.y, car.z + u.y * config_.IdlePointRadius};
    const float length = p.Length();
    // Pulls a point outside the circle back to its edge: (40, 0, 0) with a radius of 36 is scaled
    // by 0.9 to (36, 0, 0).
    if (length > config_.MaxPointRadius) p = p * (config_.MaxPointRadius / length);
    steering_.SetTargetPosition(p);
}

}  // namespace modes::minearena
