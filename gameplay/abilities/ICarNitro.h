#pragma once

#include "engine/events/Event.h"
#include "gameplay/abilities/NitroState.h"

namespace gameplay::abilities {

// A car's nitro tank as the match interface and the refill for an ad see it.
class ICarNitro {
public:
    virtual ~ICarNitro() = default;
    virtual engine::Event<NitroState>& OnNitroStateChanged() = 0;
    virtual NitroState State() const = 0;
    // Fills the tank at once; the state follows at the next frame.
    virtual void RestoreNitro() = 0;
};

}  // namespace gameplay::abilities
