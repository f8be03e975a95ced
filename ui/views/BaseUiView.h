#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/Widget.h"

namespace ui::views {

// Base of the game's interface views: a widget on one UI rectangle. Switching the view on
// and off goes through SetActive, which tells the view (OnEnabled / OnDisabled) so it can
// start or stop what it runs while shown.
class BaseUiView : public engine::ui::Widget {
public:
    engine::ui::Element& RectTransform() const { return Owner(); }
    virtual void SetActive(bool active);

protected:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
};

}  // namespace ui::views
