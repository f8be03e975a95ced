/*
 * Moves the injected speedometer controller into the controller manager inherited from the base
 * entry point, which is all this class adds to its base.
 */
#pragma once

#include <memory>

#include "core/scopes/BaseEntryPoint.h"
#include "gameplay/matchui/SpeedometerController.h"

namespace gameplay::matchui {

// Drives the speedometer.
class SpeedometerEntryPoint : public core::scopes::BaseEntryPoint {
public:
    explicit SpeedometerEntryPoint(std::shared_ptr<SpeedometerController> speedometer) {
        controllerManager_.AddController(std::move(speedometer));
    }
};

}  // namespace gameplay::matchui
