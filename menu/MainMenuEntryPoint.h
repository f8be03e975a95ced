#pragma once

#include <initializer_list>
#include <memory>

#include "core/scopes/BaseEntryPoint.h"

namespace menu {

// Drives the menu's controllers in this order: the router (which makes every panel), the
// mode update, the car-count quests, the scene switch, the login-day check and the game
// state signals. Missing ones are skipped.
class MainMenuEntryPoint final : public core::scopes::BaseEntryPoint {
public:
    explicit MainMenuEntryPoint(std::initializer_list<std::shared_ptr<core::scopes::IController>> controllers) {
        for (const auto& controller : controllers) {
            if (controller) controllerManager_.AddController(controller);
        }
    }
};

}  // namespace menu
