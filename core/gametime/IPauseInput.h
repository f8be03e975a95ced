#pragma once

#include "engine/events/Event.h"

namespace core::gametime {

// The player's pause input; the player's input provider implements it.
class IPauseInput {
public:
    virtual ~IPauseInput() = default;
    virtual engine::Event<>& PausePressed() = 0;
};

}  // namespace core::gametime
