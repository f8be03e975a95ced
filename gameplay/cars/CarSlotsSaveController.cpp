/*
 * Turns slot events of the two models into writes to the save data. The constructor subscribes,
 * and each handler receives the slot that changed. SaveSlot stores that slot's whole record and
 * flushes, while equipping stores just the slot's ID. The handlers capture `this`, so no
 * connection may outlive the controller.
 */
#include "gameplay/cars/CarSlotsSaveController.h"

namespace gameplay::cars {

CarSlotsSaveController::CarSlotsSaveController(std::shared_ptr<CarSelectionModel> model,
                                               std::shared_ptr<TuningDataModel> tuning,
                                               std::shared_ptr<core::Data> data)
    : model_(std::move(model)), tuning_(std::move(tuning)), data_(std::move(data)) {
    connections_.Add(model_->CarSlotUnlocked.Connect([this](CarSlot& slot) { SaveSlot(slot); }));
    connections_.Add(tuning_->SaveCarSlotTuningRequest.Connect([this](CarSlot& slot) { SaveSlot(slot); }));
    connections_.Add(tuning_->SaveCarUnlockedTuningRequest.Connect([this](CarSlot& slot) { SaveSlot(slot); }));
    connections_.Add(model_->CarInSlotUpdated.Connect([this](CarSlot& slot) {
        // Without this check, putting a car into a slot for a test drive would write it to the
        // slot's record.
        if (!slot.IsOnTestDrive) SaveSlot(slot);
    }));
    connections_.Add(model_->CarSlotEquipped.Connect(
        [this](CarSlot& slot) { data_->SetString(CarSelectionModel::kEquippedSlotKey, slot.ID()); }));
}

void CarSlotsSaveController::SaveSlot(const CarSlot& slot) {
    data_->SetObject(CarSlotRecord::Key(slot.ID()), slot.ToRecord().ToJson());
    data_->Save();
}

}  // namespace gameplay::cars
