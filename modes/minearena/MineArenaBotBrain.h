#pragma once

#include <functional>
#include <vector>

#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "engine/math/Vec3.h"
#include "gameplay/bots/BotSteering.h"
#include "modes/minearena/MineArenaGameModeConfig.h"

namespace modes::minearena {

// What a Mine arena bot decides: a destination anywhere within MaxPointRadius of the
// origin, then wander steps of IdlePointRadius around itself on each arrival. Every
// PathUpdateFrames frames (from a random phase, so bots look on different frames) it looks
// at the mines: only a mine newly near it or its target makes it choose a fresh
// destination; the mines after it are measured against the new target. A fresh destination
// is the best of a few draws: the one whose way from the car keeps farthest from every mine
// over the next seconds (each mine carried on at the velocity seen between two looks; the
// first draw that stays MineCloseRange clear is taken), so a bot fleeing a mine does not
// drive into its path.
class MineArenaBotBrain {
public:
    using PositionSource = std::function<engine::Vec3()>;
    using MinePositions = std::function<std::size_t(std::vector<engine::Vec3>&)>;

    // Everything given outlives the brain; `mines` fills the mines' positions in array order.
    MineArenaBotBrain(gameplay::bots::BotSteering& steering, const MineArenaGameModeConfig& config,
                      core::utilities::RandomSource& random, PositionSource carPosition, MinePositions mines);

    void Initialize() { ChooseFreshDestination(); }
    // One frame of `deltaTime` scaled seconds; a dead bot never looks.
    void Step(bool alive, float deltaTime = 0.0f);
    void Dispose() { reached_.Disconnect(); }

    int FrameCounter() const { return frameCounter_; }
    bool IsNear(std::size_t mine) const { return mine < near_.size() && near_[mine]; }

private:
    void LookAtMines();
    void ChooseFreshDestination();
    void WanderStep();
    // Smallest distance on the ground between a mine and the car driving from `from` to
    // `to` over the look-ahead.
    float Clearance(const engine::Vec3& from, const engine::Vec3& to) const;

    static constexpr int kDestinationDraws = 8;
    static constexpr float kLookAheadSeconds = 2.0f;
    static constexpr float kLookAheadStep = 0.1f;
    static constexpr float kAssumedCarSpeed = 8.0f;  // m/s a bot drives at, roughly

    gameplay::bots::BotSteering& steering_;
    const MineArenaGameModeConfig& config_;
    core::utilities::RandomSource& random_;
    PositionSource carPosition_;
    MinePositions mines_;
    std::vector<engine::Vec3> minePositions_;
    std::vector<engine::Vec3> previousPositions_;
    std::vector<engine::Vec3> mineVelocities_;
    float secondsSinceLook_ = 0.0f;
    std::vector<bool> near_;
    int frameCounter_;
    engine::Connection reached_;
};

}  // namespace modes::minearena
