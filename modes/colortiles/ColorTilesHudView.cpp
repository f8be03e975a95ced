/*
 * Finds the colour panel in the canvas on the same object and turns a plain layout element into a
 * working, hidden InfoPanelView.
 */
#include "modes/colortiles/ColorTilesHudView.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/CanvasComponent.h"
#include "ui/views/InfoPanelView.h"

namespace modes::colortiles {

void ColorTilesHudView::ReadFields(const nlohmann::json& fields) {
    colorPanel_ = fields.value("colorPanel", colorPanel_);
}

ui::views::InfoPanelView* ColorTilesHudView::ColorPanel() {
    auto* canvas = GetComponent<engine::world::CanvasComponent>();
    engine::ui::Element* panel = canvas != nullptr ? canvas->GetCanvas().FindByName(colorPanel_) : nullptr;
    if (panel == nullptr) return nullptr;
    // A view that is already there is returned as it is, so repeated calls neither add a second
    // one nor hide a panel in use.
    if (auto* view = panel->GetWidget<ui::views::InfoPanelView>()) return view;
    auto* background = panel->GetWidget<engine::ui::Image>();
    engine::ui::Element* label = panel->FindByName("ColorName");
    auto* text = label != nullptr ? label->GetWidget<engine::ui::Text>() : nullptr;
    // Checked before anything is added, so an incomplete layout stays unchanged.
    if (background == nullptr || text == nullptr) return nullptr;
    auto& view = panel->AddWidget<ui::views::InfoPanelView>();
    view.Bind(text, background, background->GetColor());
    view.Hide();
    return &view;
}

}  // namespace modes::colortiles
