/*
 * Adapts the garage's selection model to the interface the car factory reads, looking up the
 * equipped slot on each call, so a slot changed between calls is noticed.
 */
#pragma once

#include <memory>

#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/player/IPlayerCarSource.h"

namespace gameplay::player {

// The garage's equipped slot: its car, its equipped tuning, and the test-drive reset.
class CarSelectionCarSource final : public IPlayerCarSource {
public:
    explicit CarSelectionCarSource(std::shared_ptr<cars::CarSelectionModel> selection) : selection_(std::move(selection)) {}

    std::shared_ptr<const core::config::CarConfig> EquippedCar() const override {
        const cars::CarSlot* slot = selection_->EquippedCarSlot();
        // Null for a missing slot, and also for a slot with no car assigned; CarPlayerFactory
        // turns either into an exception.
        return slot != nullptr ? slot->AssignedCar() : nullptr;
    }
    std::string EquippedTuning() const override {
        const cars::CarSlot* slot = selection_->EquippedCarSlot();
        return slot != nullptr ? slot->EquippedTuning : std::string();
    }
    void TryResetTestDrive() override { selection_->TryResetTestDrive(); }

private:
    std::shared_ptr<cars::CarSelectionModel> selection_;
};

}  // namespace gameplay::player
