#pragma once

#include "gameplay/match/CarPlayerConfig.h"

namespace gameplay::match {

// The Hunter mode's player: a hovering craft moved over the floor, not a car.
class HunterPlayerConfig : public BasePlayerConfig {
public:
    PlayerType Type() const override { return PlayerType::Hunter; }
    // Keyboard movement, m/s.
    float Speed = 20.0f;
};

}  // namespace gameplay::match
