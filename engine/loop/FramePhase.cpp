/*
 * Gives each frame phase a fixed text name, which the frame loop uses in its error logs.
 */
#include "engine/loop/FramePhase.h"

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    // Without a default label, compilers can warn when a new phase has no case here. The names are
    // string literals, so a caller may keep the pointer for the whole run.
    switch (phase) {
        case FramePhase::PollInput: return "PollInput";
        case FramePhase::SceneLoad: return "SceneLoad";
        case FramePhase::Timers: return "Timers";
        case FramePhase::FixedTick: return "FixedTick";
        case FramePhase::ForceFlush: return "ForceFlush";
        case FramePhase::PhysicsStep: return "PhysicsStep";
        case FramePhase::ContactDispatch: return "ContactDispatch";
        case FramePhase::PostFixedTick: return "PostFixedTick";
        case FramePhase::Tick: return "Tick";
        case FramePhase::PostTick: return "PostTick";
        case FramePhase::Tasks: return "Tasks";
        case FramePhase::LateTick: return "LateTick";
        case FramePhase::PostLateTick: return "PostLateTick";
        case FramePhase::Cleanup: return "Cleanup";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::Render: return "Render";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

}  // namespace engine
