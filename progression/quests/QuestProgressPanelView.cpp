/*
 * Looks up the description, progress text and slider once at construction, then writes a stage's
 * numbers into whichever of them were found. It keeps no link to the stage, so the owner must call
 * UpdateProgress again after a change.
 */
#include "progression/quests/QuestProgressPanelView.h"

#include "progression/items/ClaimableItemDisplay.h"

namespace progression::quests {

namespace {

// Null when the parent, the child or the widget on it is absent, so callers need one check.
template <typename T>
T* ChildWidget(engine::ui::Element* element, std::string_view name) {
    engine::ui::Element* child = element ? element->Find(name) : nullptr;
    return child ? child->GetWidget<T>() : nullptr;
}

}  // namespace

QuestProgressPanelView::QuestProgressPanelView(engine::ui::Element* element) {
    description_.Set(ChildWidget<engine::ui::Text>(element, "Description"));
    progressText_.Set(ChildWidget<engine::ui::Text>(element, "ProgressText"));
    slider_.Set(ChildWidget<engine::ui::Slider>(element, "Progress"));
}

std::string QuestProgressPanelView::ProgressText(const QuestStageConfig& stage) {
    return items::ClaimableItemDisplay::PlainNumber(stage.Progress()) + "/" +
           items::ClaimableItemDisplay::PlainNumber(stage.RequiredProgress);
}

void QuestProgressPanelView::UpdateDescription(const std::string& description) {
    if (engine::ui::Text* text = description_.Get()) text->SetText(description);
}

void QuestProgressPanelView::UpdateProgress(const QuestStageConfig& stage) {
    if (engine::ui::Slider* slider = slider_.Get()) {
        // Progress 2.5 of 10 gives 0.25. A requirement of 0 gives 0 instead of a division by zero.
        slider->SetValueWithoutNotify(stage.RequiredProgress > 0.0f ? stage.Progress() / stage.RequiredProgress : 0.0f);
    }
    if (engine::ui::Text* text = progressText_.Get()) text->SetText(ProgressText(stage));
}

}  // namespace progression::quests
