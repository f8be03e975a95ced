/*
 * Loads a template with the registered widget kinds and runs the layout-ready step before handing
 * it out, so each call returns a new, prepared tree.
 */
#include "menu/MenuTemplates.h"

#include "engine/ui/LayoutLoader.h"
#include "ui/layout/UiWidgetKinds.h"

namespace menu {

std::shared_ptr<engine::ui::Element> MenuTemplates::Make(std::string_view layout) const {
    engine::ui::LayoutLoader loader(*widgets_);
    std::shared_ptr<engine::ui::Element> element = loader.LoadAsset(assetsRoot_.string(), layout);
    ui::layout::RunLayoutReady(*element);
    return element;
}

}  // namespace menu
