#pragma once

#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "ui/toggles/TabButtonView.h"
#include "ui/views/BaseUiView.h"

namespace ui::toggles {

// A tab bar: the selected tab shows its page; re-selecting it raises nothing.
class TabManagerView final : public views::BaseUiView {
public:
    // The selected tab's page, or null when the selection was cleared.
    engine::Event<engine::ui::Element*> TabSelected;

    void AddTabButton(TabButtonView* tab);
    void SetInitialTabButton(TabButtonView* tab) { initial_.Set(tab); }
    // The creation step: every tab not selected, then the initial one selected, all
    // without animation and without an event.
    void Setup();
    void SelectTab(TabButtonView* tab);
    TabButtonView* SelectedTabButton() const { return selected_.Get(); }

private:
    std::vector<engine::ui::WidgetRef<TabButtonView>> tabs_;
    engine::ui::WidgetRef<TabButtonView> initial_;
    engine::ui::WidgetRef<TabButtonView> selected_;
    engine::ConnectionList clicks_;
};

}  // namespace ui::toggles
