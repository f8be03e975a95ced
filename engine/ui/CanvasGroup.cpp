/*
 * Limits a group's alpha to 0..1 and walks up the tree to decide whether an element accepts
 * interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/Element.h"

namespace engine::ui {

// NaN and infinite values become fully opaque.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? Clamp01(alpha) : 1.0f; }

bool CanvasGroup::AllowsInteraction(const Element& element) {
    for (const Element* e = &element; e != nullptr; e = e->Parent()) {
        const CanvasGroup* group = e->Group();
        if (group == nullptr || !group->Enabled()) continue;
        // Tested before ignoreParentGroups_, so a group that ignores its parents can still block
        // its own subtree.
        if (!group->interactable_) return false;
        if (group->ignoreParentGroups_) return true;
    }
    return true;
}

}  // namespace engine::ui
