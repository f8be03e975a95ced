#pragma once

namespace engine::tween {

// How a tween with several cycles starts its next one. Numbering is stable for designer data.
enum class LoopType {
    Restart = 0,      // jump back to the start value
    Yoyo = 1,         // play backwards, then forwards again
    Incremental = 2,  // carry on from the end value by the same change each cycle
};

}  // namespace engine::tween
