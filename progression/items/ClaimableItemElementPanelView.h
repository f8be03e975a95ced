#pragma once

#include "core/rewards/ClaimableItemConfig.h"
#include "core/sdk/Language.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace progression::items {

// One item on screen: an optional icon (the element's "Icon" child) and an optional text
// (its "Text" child). Held weakly: it does nothing once the element is gone.
class ClaimableItemElementPanelView {
public:
    ClaimableItemElementPanelView() = default;
    explicit ClaimableItemElementPanelView(engine::ui::Element* element);

    // Activates the element; the text shows the item's name (empty for null), the icon its
    // picture, tinted by the item's kind.
    void SetInfo(const core::rewards::ClaimableItemConfig* item, core::sdk::LanguageType language);

private:
    std::weak_ptr<engine::ui::Element> element_;
    engine::ui::WidgetRef<engine::ui::Image> icon_;
    engine::ui::WidgetRef<engine::ui::Text> text_;
};

}  // namespace progression::items
