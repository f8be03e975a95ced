#pragma once

#include "engine/math/Vec2.h"
#include "ui/views/BaseUiView.h"

namespace ui::views {

class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;
    virtual engine::Vec2 Delta() const = 0;
    virtual bool IsTouchInProgress() const = 0;
};

class BaseTouchHandler : public BaseUiView, public ITouchHandler {
public:
    engine::Vec2 Delta() const override { return delta_; }
    bool IsTouchInProgress() const override { return inProgress_; }

protected:
    engine::Vec2 delta_;
    bool inProgress_ = false;
};

// A drag pad: a touch starts only inside the rectangle (edges included) and ends, with a
// zero delta, on release or when the pointer leaves it.
class InputSystemTouchHandler final : public BaseTouchHandler {
public:
    InputSystemTouchHandler(float deltaMultiplier = 3.0f, bool normalizeDelta = false)
        : deltaMultiplier_(deltaMultiplier), normalizeDelta_(normalizeDelta) {}

    // Once a frame with the pointer's state: pressed, screen position and this frame's move.
    void ProcessPointer(bool pressed, engine::Vec2 position, engine::Vec2 frameDelta);

private:
    bool Contains(engine::Vec2 position) const;

    float deltaMultiplier_;
    bool normalizeDelta_;
    bool wasPressed_ = false;
};

}  // namespace ui::views
