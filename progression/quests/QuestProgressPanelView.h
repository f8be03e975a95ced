#pragma once

#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/quests/QuestStageConfig.h"

namespace progression::quests {

// A quest's description and its stage's progress: children "Description" and "ProgressText"
// (texts) and "Progress" (a 0..1 slider). Missing parts are skipped.
class QuestProgressPanelView {
public:
    QuestProgressPanelView() = default;
    explicit QuestProgressPanelView(engine::ui::Element* element);

    // "2.5/10": both numbers with at most two decimals.
    static std::string ProgressText(const QuestStageConfig& stage);

    void UpdateDescription(const std::string& description);
    void UpdateProgress(const QuestStageConfig& stage);

private:
    engine::ui::WidgetRef<engine::ui::Text> description_;
    engine::ui::WidgetRef<engine::ui::Text> progressText_;
    engine::ui::WidgetRef<engine::ui::Slider> slider_;
};

}  // namespace progression::quests
