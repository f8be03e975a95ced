/*
 * The eight directions run clockwise from Front at 1; None is 0.
 */
#pragma once

namespace core::utilities {

enum class Direction {
    None = 0,
    Front = 1,
    FrontRight = 2,
    Right = 3,
    RearRight = 4,
    Rear = 5,
    RearLeft = 6,
    Left = 7,
    FrontLeft = 8,
};

}  // namespace core::utilities
