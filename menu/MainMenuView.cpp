/*
 * Looks up screens by path under the layout root and passes the input switch to the canvas that
 * holds it, doing nothing when the root has no canvas.
 */
#include "menu/MainMenuView.h"

namespace menu {

ui::screens::UIScreen* MainMenuView::Screen(std::string_view name) const {
    engine::ui::Element* element = root_->Find("Screens/" + std::string(name));
    return element ? element->GetWidget<ui::screens::UIScreen>() : nullptr;
}

void MainMenuView::SetInputEnabled(bool enabled) {
    if (engine::ui::Canvas* canvas = root_->GetCanvas()) canvas->SetRaycasterEnabled(enabled);
}

}  // namespace menu
