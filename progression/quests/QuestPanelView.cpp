/*
 * Binds the element tree of one quest entry to its progress, reward and claim parts, and passes a
 * button click on as the view's own event.
 */
#include "progression/quests/QuestPanelView.h"

#include "engine/ui/Button.h"

namespace progression::quests {

QuestPanelView::QuestPanelView(std::shared_ptr<engine::ui::Element> element)
    : element_(std::move(element)), progress_(element_->Find("Progress")), reward_(element_->Find("Reward")) {
    engine::ui::Element* claim = element_->Find("Claimable/Claim");
    if (auto* button = claim ? claim->GetWidget<engine::ui::Button>() : nullptr) {
        // Listeners get the view itself and can read Quest from it. The handler holds this, so the
        // view must keep its address while connected.
        click_ = button->onClick.Connect([this] { ClaimButtonClick(*this); });
    }
}

void QuestPanelView::SetReward(const core::rewards::ClaimableItemConfig* item, core::sdk::LanguageType language) {
    reward_.SetInfo(item, language);
}

void QuestPanelView::SetClaimable(bool claimable) {
    if (engine::ui::Element* panel = element_->Find("Claimable")) panel->SetActive(claimable);
    if (engine::ui::Element* panel = element_->Find("Unclaimable")) panel->SetActive(!claimable);
}

}  // namespace progression::quests
