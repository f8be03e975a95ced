#pragma once

#include <memory>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Element.h"
#include "progression/items/ClaimableItemElementPanelView.h"
#include "progression/quests/QuestConfig.h"
#include "progression/quests/QuestProgressPanelView.h"

namespace progression::quests {

// One entry of the quests panel, made from a template: "Progress" (the progress panel),
// "Reward" (the item), "Claimable/Claim" (the claim button, shown once the stage is reached)
// and "Unclaimable" (shown before).
class QuestPanelView {
public:
    explicit QuestPanelView(std::shared_ptr<engine::ui::Element> element);

    engine::Event<QuestPanelView&> ClaimButtonClick;

    QuestProgressPanelView& ProgressPanelView() { return progress_; }
    void SetReward(const core::rewards::ClaimableItemConfig* item, core::sdk::LanguageType language);
    void SetClaimable(bool claimable);
    engine::ui::Element& Element() const { return *element_; }

    QuestConfig* Quest = nullptr;

private:
    std::shared_ptr<engine::ui::Element> element_;
    QuestProgressPanelView progress_;
    items::ClaimableItemElementPanelView reward_;
    engine::Connection click_;
};

}  // namespace progression::quests
