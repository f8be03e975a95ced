#pragma once

#include <memory>
#include <string>

#include "core/config/CarConfig.h"

namespace gameplay::player {

// The car the player drives into a match and its equipped tuning.
class IPlayerCarSource {
public:
    virtual ~IPlayerCarSource() = default;
    virtual std::shared_ptr<const core::config::CarConfig> EquippedCar() const = 0;
    virtual std::string EquippedTuning() const = 0;
    // A car on a test drive leaves its slot once its match has started.
    virtual void TryResetTestDrive() = 0;
};

}  // namespace gameplay::player
