#pragma once

#include <memory>

#include "engine/loop/Clock.h"

namespace engine {
class FrameLoop;
}
namespace engine::tasks {
class TaskScheduler;
}

namespace core::scopes {

// What the scopes need of the engine: the loop that drives their life-cycle calls, and the
// task scheduler and game clock they offer for injection. All outlive the scopes.
struct EngineServices {
    engine::FrameLoop* loop = nullptr;
    engine::tasks::TaskScheduler* scheduler = nullptr;
    std::shared_ptr<engine::Clock> clock;
};

}  // namespace core::scopes
