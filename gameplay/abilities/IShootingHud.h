#pragma once

namespace gameplay::abilities {

// The match interface's parts a tank gun shows: the crosshair and the touch shoot button.
class IShootingHud {
public:
    virtual ~IShootingHud() = default;
    virtual void ActivateCrosshair(bool active) = 0;
    virtual void SetShootButtonActive(bool active) = 0;
};

}  // namespace gameplay::abilities
