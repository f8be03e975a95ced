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
// destination; the mines after it are measured against the new target.
class MineArenaBotBrain {
public:
    using PositionSource = std::function<engine::Vec3()>;
    using MinePositions = std::function<std::size_t(std::vector<engine::Vec3>&)>;

    // Everything given outlives the brain; `mines` fills the mines' positions in array order.
    MineArenaBotBrain(gameplay::bots::BotSteering& steering, const MineArenaGameModeConfig& config,
                      core::utilities::RandomSource& random, PositionSource carPosition, MinePositions mines);

    void Initialize() { ChooseFreshDestination(); }
    // One frame; a dead bot never looks.
    void Step(bool alive);
    void Dispose() { reached_.Disconnect(); }

    int FrameCounter() const { return frameCounter_; }
    bool IsNear(std::size_t mine) const { return mine < near_.size() && near_[mine]; }

private:
    void LookAtMines();
    void ChooseFreshDestination();
    void WanderStep();

    gameplay::bots::BotSteering& steering_;
    const MineArenaGameModeConfig& config_;
    core::utilities::RandomSource& random_;
    PositionSource carPosition_;
    MinePositions mines_;
    std::vector<engine::Vec3> minePositions_;
    std::vector<bool> near_;
    int frameCounter_;
    engine::Connection reached_;
};

}  // namespace modes::minearena
