#pragma once

#include <cstddef>

namespace engine {

// The phases of one frame, in the order they run. FixedTick..PostFixedTick run once per
// fixed step (zero or more times a frame). Cleanup is where objects destroyed during the
// frame are really removed, before tweens and rendering see them.
enum class FramePhase {
    PollInput,
    SceneLoad,
    Timers,
    FixedTick,
    ForceFlush,
    PhysicsStep,
    ContactDispatch,
    PostFixedTick,
    Tick,
    PostTick,
    Tasks,
    LateTick,
    PostLateTick,
    Cleanup,
    Tweens,
    Render,
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Render) + 1;

const char* FramePhaseName(FramePhase phase);

}  // namespace engine
