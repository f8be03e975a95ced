#pragma once

#include "engine/events/Event.h"

namespace gameplay::input {

// What a car reads of its driver, whoever fills it (the player's controller, a bot, a script).
class IInputProvider {
public:
    virtual ~IInputProvider() = default;

    // Raised once in a frame in which the shoot key or button was pressed.
    virtual engine::Event<>& ShootInput() = 0;
    virtual float SteerInput() const = 0;
    virtual float AccelerationInput() const = 0;
    virtual float HandbrakeInput() const = 0;
    virtual float ZoomInput() const = 0;
};

}  // namespace gameplay::input
