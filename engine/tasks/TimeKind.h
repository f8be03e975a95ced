#pragma once

namespace engine::tasks {

// Which clock a delay counts on: scaled time stops at time scale 0, unscaled does not.
enum class TimeKind { Scaled, Unscaled };

}  // namespace engine::tasks
