/*
 * Binds one store tile's template element to its data and turns a press of its button into
 * ButtonClick with the tile's id. The owner sets the id after construction and then fills the tile
 * through SetItem. Child elements are looked up by path on each call, so a template may leave some
 * out.
 */
#include "menu/carstore/StoreItemPanelView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/common/WidgetLookup.h"

namespace menu::carstore {

using common::WidgetAt;

StoreItemPanelView::StoreItemPanelView(std::shared_ptr<engine::ui::Element> element) : element_(std::move(element)) {
    if (auto* button = element_->GetWidget<engine::ui::Button>()) {
        // id_ is read when the click happens, not when it is connected, so an id set later is the
        // one reported. The handler holds this, so the tile must keep its address while connected.
        click_ = button->onClick.Connect([this] { ButtonClick(id_); });
    }
}

void StoreItemPanelView::SetItem(const std::string& name, const std::string& sprite, const std::string& priceLine) {
    if (auto* text = WidgetAt<engine::ui::Text>(element_.get(), "Item/Text")) text->SetText(name);
    if (auto* icon = WidgetAt<engine::ui::Image>(element_.get(), "Item/Icon")) icon->SetSpriteName(sprite);
    if (auto* letter = WidgetAt<engine::ui::Text>(element_.get(), "Item/Icon/Letter")) {
        letter->SetText(name.empty() ? std::string() : name.substr(0, 1));
    }
    if (auto* price = WidgetAt<engine::ui::Text>(element_.get(), "Price")) price->SetText(priceLine);
}

void StoreItemPanelView::SetSelected(bool selected) {
    if (engine::ui::Element* outline = element_->Find("SelectedOutline")) outline->SetActive(!selected);
}

void StoreItemPanelView::SetEquipped(bool equipped) {
    if (engine::ui::Element* shade = element_->Find("UnequippedShade")) shade->SetActive(equipped);
}

}  // namespace menu::carstore
