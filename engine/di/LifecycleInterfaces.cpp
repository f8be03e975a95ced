/*
 * Turns a life-cycle step into fixed text, a string literal the caller must not free.
 */
#include "engine/di/LifecycleInterfaces.h"

namespace engine::di {

const char* LifecycleStepName(LifecycleStep step) {
    switch (step) {
        case LifecycleStep::Initialize: return "Initialize";
        case LifecycleStep::PostInitialize: return "PostInitialize";
        case LifecycleStep::Start: return "Start";
        // The one name that differs from its enumerator; it matches the StartAsync wording in the
        // start's error logs.
        case LifecycleStep::AsyncStart: return "StartAsync";
        case LifecycleStep::PostStart: return "PostStart";
        case LifecycleStep::FixedTick: return "FixedTick";
        case LifecycleStep::PostFixedTick: return "PostFixedTick";
        case LifecycleStep::Tick: return "Tick";
        case LifecycleStep::PostTick: return "PostTick";
        case LifecycleStep::LateTick: return "LateTick";
        case LifecycleStep::PostLateTick: return "PostLateTick";
        case LifecycleStep::Dispose: return "Dispose";
    }
    // Reached only by a value outside the listed steps, such as a bad cast.
    return "Unknown";
}

}  // namespace engine::di
