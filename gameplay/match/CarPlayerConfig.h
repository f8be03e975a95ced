#pragma once

#include <string>

#include "gameplay/abilities/JumpConfig.h"
#include "gameplay/car/HealthConfig.h"

namespace gameplay::match {

enum class PlayerType { None = 0, Car = 1, Hunter = 2 };

using JumpConfig = abilities::JumpConfig;

// The mode's settings of the human player; the exact class says what the player drives.
class BasePlayerConfig {
public:
    virtual ~BasePlayerConfig() = default;
    virtual PlayerType Type() const = 0;
    // Template of the match camera.
    std::string CameraTemplate;
};

class CarPlayerConfig final : public BasePlayerConfig {
public:
    PlayerType Type() const override { return PlayerType::Car; }
    car::HealthConfig HealthConfig;
    ::gameplay::match::JumpConfig JumpConfig;
};

}  // namespace gameplay::match
