/*
 * Works out a selection state from interactability and two pointer flags, then shows it as a tint.
 * The pointer handlers only record flags; PrepareDraw asks State() afresh and tints the graphic,
 * so a change in a flag or a canvas group shows at the next PrepareDraw without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return Owner().GetWidget<Graphic>();
}

SelectionState Selectable::State() const {
    // The order of the tests is the priority: a held widget that becomes non-interactable reads
    // Disabled, and a press dragged outside stays Pressed, because leaving clears only
    // pointerInside_.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

void Selectable::PrepareDraw() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    switch (State()) {
        case SelectionState::Normal: graphic->SetTint(colors_.normal); break;
        case SelectionState::Highlighted: graphic->SetTint(colors_.highlighted); break;
        case SelectionState::Pressed: graphic->SetTint(colors_.pressed); break;
        case SelectionState::Disabled: graphic->SetTint(colors_.disabled); break;
    }
}

}  // namespace engine::ui
