#pragma once

namespace gameplay::abilities {

// The nitro tank's state; the numbers are stable (analytics and tests name them).
enum class NitroState { None = 0, Idle = 1, TryingToBoost = 2, Boosting = 3, Locked = 4 };

const char* ToString(NitroState state);

}  // namespace gameplay::abilities
