#pragma once

#include <memory>

#include "core/levels/LevelFactory.h"
#include "core/levels/LevelModel.h"
#include "core/scopes/IController.h"

namespace core::levels {

// Creates the scene's level once, when it is constructed and the model has none.
template <typename T>
class LevelCreateController : public scopes::IController {
public:
    LevelCreateController(std::shared_ptr<LevelFactory<T>> factory, std::shared_ptr<LevelModel<T>> model) {
        if (!model->HasLevel()) model->SetLevel(factory->Create());
    }
};

}  // namespace core::levels
