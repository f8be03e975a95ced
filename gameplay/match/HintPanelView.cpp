/*
 * Shows and hides the hint element on this object's canvas and passes clicks on its close button
 * on to closeClicked_. The element is looked up by name on each use, and a lookup that fails skips
 * the visual change while shown_ still records the request.
 */
#include "gameplay/match/HintPanelView.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/world/CanvasComponent.h"

namespace gameplay::match {

void HintPanelView::ReadFields(const nlohmann::json& fields) { panelName_ = fields.value("panel", panelName_); }

engine::ui::Element* HintPanelView::Panel() const {
    auto* canvas = GetComponent<engine::world::CanvasComponent>();
    return canvas != nullptr ? canvas->GetCanvas().FindByName(panelName_) : nullptr;
}

void HintPanelView::HookButton() {
    // Show can run repeatedly; without this check each call would connect the button again.
    if (buttonClick_.Connected()) return;
    engine::ui::Element* panel = Panel();
    engine::ui::Element* close = panel != nullptr ? panel->FindByName("CloseButton") : nullptr;
    auto* button = close != nullptr ? close->GetWidget<engine::ui::Button>() : nullptr;
    if (button != nullptr) buttonClick_ = button->onClick.Connect([this] { closeClicked_(); });
}

void HintPanelView::Show(bool keyboard) {
    shown_ = true;
    engine::ui::Element* panel = Panel();
    if (panel == nullptr) return;
    HookButton();
    panel->SetActive(true);
    if (engine::ui::Element* e = panel->FindByName("KeyboardHintPanel")) e->SetActive(keyboard);
    if (engine::ui::Element* e = panel->FindByName("MobileHintPanel")) e->SetActive(!keyboard);
}

void HintPanelView::Deactivate() {
    shown_ = false;
    if (engine::ui::Element* panel = Panel()) panel->SetActive(false);
}

void HintPanelView::Start() {
    // Show may come before Start, and hiding without this check would undo it.
    if (!shown_) Deactivate();
}

}  // namespace gameplay::match
