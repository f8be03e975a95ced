#pragma once

#include <memory>
#include <string>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Element.h"

namespace menu::carstore {

// A tile of a store list, made from a template: the tile's own button selects it; "Item"
// has the item's "Icon" and "Text", "Price" a price line; "SelectedOutline" shows on every
// tile but the selected one and "UnequippedShade" on the equipped one only.
class StoreItemPanelView {
public:
    explicit StoreItemPanelView(std::shared_ptr<engine::ui::Element> element);

    engine::Event<int> ButtonClick;

    int ID() const { return id_; }
    void SetID(int id) { id_ = id; }
    void SetItem(const std::string& name, const std::string& sprite, const std::string& priceLine);
    void SetSelected(bool selected);
    void SetEquipped(bool equipped);
    void SetActive(bool active) { element_->SetActive(active); }
    engine::ui::Element& Element() const { return *element_; }

private:
    std::shared_ptr<engine::ui::Element> element_;
    int id_ = 0;
    engine::Connection click_;
};

}  // namespace menu::carstore
