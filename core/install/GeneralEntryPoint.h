#pragma once

#include <memory>

#include "core/gametime/GameTimeController.h"
#include "core/gametime/SDKGameStateController.h"
#include "core/scopes/BaseEntryPoint.h"
#include "core/state/InterstitialAdController.h"

namespace core::install {

// The entry point every scene registers: the game clock, the gameplay signals and the
// match-driven interstitial hook, in that order. (The scene switch controller has no
// life-cycle calls and is registered on its own.)
class GeneralEntryPoint : public scopes::BaseEntryPoint {
public:
    GeneralEntryPoint(std::shared_ptr<gametime::GameTimeController> gameTime,
                      std::shared_ptr<gametime::SDKGameStateController> gameState,
                      std::shared_ptr<state::InterstitialAdController> interstitial) {
        controllerManager_.AddController(std::move(gameTime));
        controllerManager_.AddController(std::move(gameState));
        controllerManager_.AddController(std::move(interstitial));
    }
};

// Drives the core's menu controllers until the menu's own entry point takes them over:
// the login-day check, then the core-loop start.
class CoreMenuEntryPoint : public scopes::BaseEntryPoint {
public:
    CoreMenuEntryPoint(std::shared_ptr<scopes::IController> loginDate, std::shared_ptr<scopes::IController> coreLoopStart) {
        controllerManager_.AddController(std::move(loginDate));
        controllerManager_.AddController(std::move(coreLoopStart));
    }
};

}  // namespace core::install
