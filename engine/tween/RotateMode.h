#pragma once

namespace engine::tween {

// How an Euler-angle tween treats its end angles.
enum class RotateMode {
    Shortest,  // each axis turns by its shortest way (at most 180 degrees)
    Full,      // the angles are used as given, so 0 to 720 turns twice
};

}  // namespace engine::tween
