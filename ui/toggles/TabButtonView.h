/*
 * Declares a tab that reports its clicks through an event and leaves the decision to its listener,
 * which answers with SetSelected or SetNotSelected.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "ui/tweens/TweenAnimation.h"
#include "ui/views/BaseUiView.h"

namespace ui::toggles {

// One tab of a tab bar: its button, the page it shows and its animations.
class TabButtonView final : public views::BaseUiView {
public:
    engine::Event<TabButtonView&> OnClick;

    void Bind(engine::ui::Button* button, engine::ui::Element* assignedTab);
    void AddAnimation(tweens::TweenAnimation* animation) { animations_.emplace_back(animation); }
    // Null when no page was assigned or the page is gone; the pointer does not keep the page
    // alive.
    engine::ui::Element* AssignedTab() const { return assignedTab_.lock().get(); }

    void Click() { OnClick(*this); }
    void SetSelected(bool animate);
    void SetNotSelected(bool animate);

private:
    engine::ui::WidgetRef<engine::ui::Button> button_;
    // Weak, so the tab does not prolong the life of its page.
    std::weak_ptr<engine::ui::Element> assignedTab_;
    std::vector<engine::ui::WidgetRef<tweens::TweenAnimation>> animations_;
    engine::Connection click_;
};

}  // namespace ui::toggles
