#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

class Element;

// Settings inherited by an element's whole subtree: alpha multiplies, a false
// interactable disables every selectable below, a false blocksRaycasts lets the pointer
// pass through every graphic below. ignoreParentGroups stops the inheritance from above.
class CanvasGroup : public Widget {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The groups on element and above allow interaction.
    static bool AllowsInteraction(const Element& element);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
