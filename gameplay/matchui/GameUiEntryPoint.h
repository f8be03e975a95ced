#pragma once

#include <initializer_list>
#include <memory>

#include "core/scopes/BaseEntryPoint.h"

namespace gameplay::matchui {

// Drives the match interface in this order: the manager, results, pause, settings, daily
// quests, end banner, revive popup. Missing ones are skipped.
class GameUiEntryPoint : public core::scopes::BaseEntryPoint {
public:
    explicit GameUiEntryPoint(std::initializer_list<std::shared_ptr<core::scopes::IController>> controllers) {
        for (const auto& controller : controllers) {
            if (controller) controllerManager_.AddController(controller);
        }
    }
};

}  // namespace gameplay::matchui
