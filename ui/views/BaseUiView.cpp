/*
 * Switches the element and then calls the matching hook, only when the state really changes, so
 * repeated calls do not restart anything.
 */
#include "ui/views/BaseUiView.h"

namespace ui::views {

void BaseUiView::SetActive(bool active) {
    engine::ui::Element& element = Owner();
    if (element.ActiveSelf() == active) return;
    element.SetActive(active);
    if (active) {
        OnEnabled();
    } else {
        OnDisabled();
    }
}

}  // namespace ui::views
