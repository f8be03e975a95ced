/*
 * Keeps one tab selected: tab clicks and outside calls both go through SelectTab, which swaps the
 * pages and then reports the new one.
 */
#include "ui/toggles/TabManagerView.h"

namespace ui::toggles {

void TabManagerView::AddTabButton(TabButtonView* tab) {
    if (!tab) return;
    tabs_.emplace_back(tab);
    clicks_ += tab->OnClick.Connect([this](TabButtonView& clicked) { SelectTab(&clicked); });
}

void TabManagerView::Setup() {
    for (auto& ref : tabs_) {
        if (auto* tab = ref.Get()) tab->SetNotSelected(false);
    }
    if (TabButtonView* initial = initial_.Get()) {
        selected_.Set(initial);
        initial->SetSelected(false);
    }
}

void TabManagerView::SelectTab(TabButtonView* tab) {
    if (tab && tab == selected_.Get()) return;
    if (TabButtonView* old = selected_.Get()) old->SetNotSelected(true);
    // Stored before the event, so a handler asking for the selected tab gets the new one.
    selected_.Set(tab);
    if (!tab) {
        TabSelected(nullptr);
        return;
    }
    tab->SetSelected(true);
    TabSelected(tab->AssignedTab());
}

}  // namespace ui::toggles
