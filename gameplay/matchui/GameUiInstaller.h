#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"
#include "ui/layout/UiServices.h"

namespace engine::world {
class CanvasComponent;
}

namespace gameplay::matchui {

class GameUiView;

// The match interface of a match scene, over the canvas object named by "canvas" (default
// "MatchCanvas", a root object listed before the scene scope so its layout is loaded): the
// views, the canvas's raycaster as the scene's interface input, the interface bus, the
// panel controllers, the manager and GameUiEntryPoint.
class GameUiInstaller : public core::scopes::BaseInstaller {
public:
    explicit GameUiInstaller(ui::layout::UiServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

protected:
    // The results panel's controller, under GameOverPanelController.
    virtual void RegisterGameOverPanel(engine::di::ContainerBuilder& builder, GameUiView& view);

private:
    engine::world::CanvasComponent* FindCanvas() const;

    ui::layout::UiServices* services_;
    std::string canvasObject_ = "MatchCanvas";
};

}  // namespace gameplay::matchui
