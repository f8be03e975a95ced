#pragma once

#include "core/config/CarSelectionConfig.h"
#include "gameplay/player/IPlayerCarSource.h"

namespace gameplay::player {

// The first free car of the catalogue with its stock tuning, for matches started without
// the garage's selection (stands in until the car slots are wired in).
class FirstFreeCarSource final : public IPlayerCarSource {
public:
    explicit FirstFreeCarSource(std::shared_ptr<const core::config::CarSelectionConfig> cars) : cars_(std::move(cars)) {}

    std::shared_ptr<const core::config::CarConfig> EquippedCar() const override {
        if (!cars_) return nullptr;
        for (const auto& car : cars_->CarConfigs) {
            if (car && car->IsFree) return car;
        }
        return cars_->CarConfigs.empty() ? nullptr : cars_->CarConfigs.front();
    }
    std::string EquippedTuning() const override { return {}; }
    void TryResetTestDrive() override {}

private:
    std::shared_ptr<const core::config::CarSelectionConfig> cars_;
};

}  // namespace gameplay::player
