#pragma once

#include <memory>

#include "core/scopes/BaseEntryPoint.h"

namespace gameplay::match {

// Drives the match scene's controllers in this order: cursor, pause, match reward, rating
// reward, start gate, mode update, audio, player counter, statistics, core-loop end,
// revive, off-screen markers. Missing ones are skipped.
class GeneralGameEntryPoint : public core::scopes::BaseEntryPoint {
public:
    explicit GeneralGameEntryPoint(std::initializer_list<std::shared_ptr<core::scopes::IController>> controllers) {
        for (const auto& controller : controllers) {
            if (controller) controllerManager_.AddController(controller);
        }
    }
};

}  // namespace gameplay::match
