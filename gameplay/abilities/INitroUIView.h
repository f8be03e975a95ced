#pragma once

namespace gameplay::abilities {

// A nitro gauge (the desktop HUD bar or the touch scheme's nitro button).
class INitroUIView {
public:
    virtual ~INitroUIView() = default;
    virtual void SetValues(float value, float min, float max, bool isLocked) = 0;
    virtual void SetActive(bool active) = 0;
};

}  // namespace gameplay::abilities
