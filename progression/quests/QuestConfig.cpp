/*
 * Answers questions about a quest's current stage, builds its description and announces state
 * changes through events. The description and the progress both go through CurrentStage, so they
 * follow StageIndex.
 */
#include "progression/quests/QuestConfig.h"

#include "progression/items/ClaimableItemDisplay.h"

namespace progression::quests {

namespace {

// The search goes on behind the inserted value, so a value that itself contains the placeholder
// cannot loop forever.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

float QuestConfig::CurrentStageProgress() const {
    const QuestStageConfig* stage = CurrentStage();
    return stage ? stage->Progress() : 0.0f;
}

bool QuestConfig::IsSpeedKind() const {
    return KindValue == QuestKind::ReachSpeed || KindValue == QuestKind::KeepSpeedMinutes ||
           KindValue == QuestKind::KeepSpeedSeconds;
}

// The index is clamped to the list: with 3 stages, -1 gives stage 0 and 5 gives stage 2.
QuestStageConfig* QuestConfig::CurrentStage() const {
    if (Stages.empty()) return nullptr;
    const std::size_t index = StageIndex < 0 ? 0 : static_cast<std::size_t>(StageIndex);
    return Stages[index < Stages.size() ? index : Stages.size() - 1].get();
}

std::string QuestConfig::QuestDescription(core::sdk::LanguageType language) const {
    std::string text = DescriptionFormat.Value(language);
    const QuestStageConfig* stage = CurrentStage();
    ReplaceAll(text, "{0}", items::ClaimableItemDisplay::PlainNumber(stage ? stage->RequiredProgress : 0.0f));
    // The modes take the first free number: {2} after the speed of a speed kind, {1} otherwise.
    int next = 1;
    if (IsSpeedKind()) ReplaceAll(text, "{" + std::to_string(next++) + "}", items::ClaimableItemDisplay::PlainNumber(RequiredSpeedKmh));
    if (IncludeDescriptionGameModes) {
        std::string modes;
        for (const auto& name : AllowedGameModeNames) {
            if (!modes.empty()) modes += ", ";
            modes += name.Value(language);
        }
        ReplaceAll(text, "{" + std::to_string(next) + "}", modes);
    }
    return text;
}

void QuestConfig::SetCompleted(bool completed) {
    // Set before the event so that handlers see the new state.
    IsCompleted = completed;
    Completed(*this, completed);
}

void QuestConfig::NextStage() {
    // Not bounded here: past the end CurrentStage stays at the last stage, so the caller checks
    // the index first.
    ++StageIndex;
    if (QuestStageConfig* stage = CurrentStage()) CurrentStageUpdated(*this, *stage);
}

}  // namespace progression::quests
