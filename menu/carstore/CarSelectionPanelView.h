#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/sdk/Language.h"
#include "engine/ui/Element.h"
#include "menu/carstore/StoreCarData.h"
#include "menu/carstore/StoreItemPanelView.h"
#include "ui/purchase/PurchaseButtonsPanel.h"
#include "ui/screens/UIScreen.h"

namespace menu::carstore {

// The car store screen: "Tiles" receives one tile per car of the display order (made from
// the "menu_store_tile" template, never destroyed; a car without price is hidden) and
// "Info" shows the selected car: "Name", "Locked/Prices" (the price row) while it can be
// bought, "Purchased" once it is owned.
class CarSelectionPanelView {
public:
    using TemplateFactory = std::function<std::shared_ptr<engine::ui::Element>(std::string_view layout)>;
    static constexpr const char* kTile = "menu_store_tile";
    static constexpr int kColumns = 3;

    CarSelectionPanelView(ui::screens::UIScreen& screen, TemplateFactory templates);

    ui::screens::UIScreen& Screen() const { return *screen_; }
    const std::vector<std::unique_ptr<StoreItemPanelView>>& ItemPanels() const { return itemPanels_; }
    ui::purchase::PurchaseButtonsPanel* PurchaseButtonsPanel() const;
    engine::ui::Element* Find(std::string_view path) const { return screen_->Owner().Find(path); }

    void SetCars(const std::vector<std::shared_ptr<StoreCarData>>& cars, core::sdk::LanguageType language);
    void SelectItem(int id);
    void SetSelectedName(const std::string& name);

private:
    ui::screens::UIScreen* screen_;
    TemplateFactory templates_;
    std::vector<std::unique_ptr<StoreItemPanelView>> itemPanels_;
    int lastPanelId_ = 0;
};

}  // namespace menu::carstore
