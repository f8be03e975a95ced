/*
 * States of a bomb, with fixed numeric values and None as zero.
 */
#pragma once

namespace modes::tiles {

enum class BombState { None = 0, Inactive = 1, Active = 2, FuseBurning = 3, Exploding = 4 };

}  // namespace modes::tiles
