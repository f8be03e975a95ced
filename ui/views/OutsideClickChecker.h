#pragma once

#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Element.h"

namespace ui::views {

// Tells a shown state (an item's info, a purchase panel) that the player clicked outside
// it. Lives for the whole run; the excluded rectangles are held weakly, so a rectangle
// destroyed with its scene is skipped and never reached.
class OutsideClickChecker {
public:
    static engine::Event<>& OutsideClick();

    static void AddRectTransformExclusion(engine::ui::Element& rect);
    static void RemoveRectTransformExclusion(engine::ui::Element& rect);
    static void Reset();
    static void TriggerOutsideClick() { OutsideClick()(); }
    // Live exclusions only.
    static std::size_t ExclusionCount();

    // A pointer click at a screen point: raised only when there are exclusions and no live
    // one contains the point.
    static void HandlePointerClick(engine::Vec2 screenPoint);

private:
    static std::vector<std::weak_ptr<engine::ui::Element>>& Excluded();
};

}  // namespace ui::views
