/*
 * Turns achievements into quest events. Most methods send an increment through QuestValueProgress,
 * while the car count is a whole total and so goes out on QuestValueProgressRewrite.
 */
#include "core/gameplayevents/QuestEventBus.h"

#include <limits>

namespace core::gameplayevents {

float ProgressIncrementOf(const QuestInfo& info) {
    // The generic lambda is compiled for each alternative, so every type added to QuestInfo needs
    // a ProgressIncrement member.
    return std::visit([](const auto& value) { return value.ProgressIncrement; }, info);
}

void QuestEventBus::PlayerTouchedEnemy() {
    Progress(QuestKind::TouchCars, 1.0f);
    // Minus infinity lies below any finite progress, so the sender need not know how far a quest
    // has come.
    Progress(QuestKind::DontTouchCarsMinutes, -std::numeric_limits<float>::infinity());
}

void QuestEventBus::PlayerTouchedMine() {
    Progress(QuestKind::DontTouchTheMineMinutes, -std::numeric_limits<float>::infinity());
}

void QuestEventBus::UpdateGameTime(float minutesIncrement) {
    Progress(QuestKind::GameModePlayMinutes, minutesIncrement);
    Progress(QuestKind::DontTouchCarsMinutes, minutesIncrement);
    Progress(QuestKind::DontTouchTheMineMinutes, minutesIncrement);
}

void QuestEventBus::UpdateSpeed(float previousSpeed, float currentSpeed, float deltaTime) {
    QuestValueProgress(QuestKind::ReachSpeed, QuestInfo(SpeedQuestInfo{1.0f, previousSpeed, currentSpeed}));
    // A frame of 0.6 seconds sends 0.01 here and 0.6 to the seconds quests.
    QuestValueProgress(QuestKind::KeepSpeedMinutes, QuestInfo(SpeedQuestInfo{deltaTime / 60.0f, previousSpeed, currentSpeed}));
    QuestValueProgress(QuestKind::KeepSpeedSeconds, QuestInfo(SpeedQuestInfo{deltaTime, previousSpeed, currentSpeed}));
}

void QuestEventBus::UpdateUnlockedCarsCount(int count) {
    QuestValueProgressRewrite(QuestKind::PurchaseCarsCount, QuestInfo(BaseQuestInfo{static_cast<float>(count)}));
}

}  // namespace core::gameplayevents
