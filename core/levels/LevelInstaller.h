#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/scopes/BaseInstaller.h"
#include "core/sdk/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneManager.h"

namespace core::levels {

// Creates the level of a scene from the mobile template on mobile devices, else from the
// desktop one, and registers its view as an instance of ComponentHandle<T> (the scene owns
// the object, so users get a handle that knows when it is gone). Adds no build callback.
template <typename T>
class LevelInstaller : public scopes::BaseInstaller {
public:
    explicit LevelInstaller(const sdk::Device* device = nullptr) : device_(device) {}

    // Designer fields: "desktopTemplate", "mobileTemplate" (template names).
    void ReadFields(const nlohmann::json& fields) {
        desktopTemplate_ = fields.value("desktopTemplate", std::string());
        mobileTemplate_ = fields.value("mobileTemplate", std::string());
    }
    void SetTemplates(std::string desktopTemplate, std::string mobileTemplate) {
        desktopTemplate_ = std::move(desktopTemplate);
        mobileTemplate_ = std::move(mobileTemplate);
    }

    void Inject(engine::di::ContainerBuilder& builder) override {
        const bool mobile = device_ && device_->IsMobile();
        const std::string& templateName = mobile ? mobileTemplate_ : desktopTemplate_;
        engine::scene::GameObject* level = Scene().Instantiate(templateName);
        T* view = level ? level->template GetComponentInChildren<T>(true) : nullptr;
        if (!view) {
            spdlog::error("LevelInstaller on {}: template '{}' gave no level view", GetGameObject().Path(),
                          templateName);
            return;
        }
        builder.RegisterInstance(std::make_shared<engine::scene::ComponentHandle<T>>(view->template HandleAs<T>()));
    }

private:
    const sdk::Device* device_;
    std::string desktopTemplate_;
    std::string mobileTemplate_;
};

}  // namespace core::levels
