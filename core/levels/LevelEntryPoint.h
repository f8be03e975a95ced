/*
 * Passes the level creator to the controller manager; the level itself already exists, made in
 * LevelCreateController's constructor if the model had none.
 */
#pragma once

#include <memory>

#include "core/levels/LevelCreateController.h"
#include "core/scopes/BaseEntryPoint.h"

namespace core::levels {

template <typename T>
class LevelEntryPoint : public scopes::BaseEntryPoint {
public:
    explicit LevelEntryPoint(std::shared_ptr<LevelCreateController<T>> createController) {
        controllerManager_.AddController(createController);
    }
};

}  // namespace core::levels
