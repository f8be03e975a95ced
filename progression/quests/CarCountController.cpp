/*
 * Sends the total of bought cars to the quest bus, not a step, so repeated events cannot count a
 * car twice.
 */
#include "progression/quests/CarCountController.h"

namespace progression::quests {

CarCountController::CarCountController(std::shared_ptr<gameplay::cars::CarSelectionModel> cars,
                                       std::shared_ptr<core::gameplayevents::QuestEventBus> bus)
    : cars_(std::move(cars)), bus_(std::move(bus)) {
    connections_ += bus_->QuestStageProgressFinished.Connect([this](const core::progressionservices::BaseQuestConfig& quest) {
        // Other kinds do not use the car count, so their finished stages need no update.
        if (quest.Kind() == core::progressionservices::QuestKind::PurchaseCarsCount) UpdateCarCountQuest();
    });
    connections_ += cars_->CarInSlotUpdated.Connect([this](gameplay::cars::CarSlot&) { UpdateCarCountQuest(); });
}

void CarCountController::UpdateCarCountQuest() { bus_->UpdateUnlockedCarsCount(cars_->GetPurchasedCarsCount()); }

}  // namespace progression::quests
