#pragma once

#include "engine/events/Event.h"

namespace ui::screens {

class UIScreen;

// A panel the navigator manages. Its events carry the controller itself.
class IPanelController {
public:
    virtual ~IPanelController() = default;

    virtual engine::Event<IPanelController&>& Shown() = 0;
    virtual engine::Event<IPanelController&>& Closed() = 0;
    // Null once the view's element is gone.
    virtual UIScreen* PanelView() const = 0;
    virtual bool Active() const = 0;
    virtual bool InTransition() const = 0;
    virtual void Cleanup() = 0;
    virtual void SetActive(bool active) = 0;
};

}  // namespace ui::screens
