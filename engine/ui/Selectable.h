#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Element.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the interactive widgets: interactable flag, pointer hover and press tracking,
// and the colour tint of its target graphic (the element's own graphic unless set).
class Selectable : public Widget, public IPointerEnterHandler, public IPointerExitHandler,
                   public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Own flag, enabled, active in the hierarchy, and allowed by every canvas group above.
    bool IsInteractable() const;

    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_.Set(graphic); }

    SelectionState State() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    void PrepareDraw() override;

private:
    bool interactable_ = true;
    ColorBlock colors_;
    WidgetRef<Graphic> targetGraphic_;
    bool hasTargetGraphic_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine::ui
