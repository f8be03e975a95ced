#pragma once

#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneManager.h"

namespace core::levels {

// Makes level objects of view type T from one template.
template <typename T>
class LevelFactory {
public:
    LevelFactory(engine::scene::SceneManager& scene, std::string templateName)
        : scene_(scene), templateName_(std::move(templateName)) {}

    // The new level's view; a dead handle (logged) when the template is missing or holds no T.
    engine::scene::ComponentHandle<T> Create() {
        engine::scene::GameObject* level = scene_.Instantiate(templateName_);
        T* view = level ? level->template GetComponentInChildren<T>(true) : nullptr;
        if (!view) {
            spdlog::error("Level template '{}' gave no level view", templateName_);
            if (level) scene_.Destroy(*level);
            return {};
        }
        return view->template HandleAs<T>();
    }

    const std::string& TemplateName() const { return templateName_; }

private:
    engine::scene::SceneManager& scene_;
    std::string templateName_;
};

}  // namespace core::levels
