#pragma once

namespace engine::tween {

// Which clock drives a tween: scaled time stops at time scale 0, unscaled keeps running
// (menus, popups and countdowns shown while the match is paused).
enum class UpdateType {
    Scaled = 0,
    Unscaled = 1,
};

}  // namespace engine::tween
