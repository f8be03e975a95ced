#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises onClick on a pointer click (down and up over it, no drag in between) while
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine::ui
