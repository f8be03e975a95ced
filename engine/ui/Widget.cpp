/*
 * Tells whether a widget takes part now; one without an owner never does.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/Element.h"

namespace engine::ui {

bool Widget::IsActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy(); }

}  // namespace engine::ui
