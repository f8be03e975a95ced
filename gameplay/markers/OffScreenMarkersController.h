#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/markers/OffScreenMarkersModel.h"

namespace engine::render {
class Camera;
class RenderWorld;
}
namespace core::participants {
class CameraModel;
}

namespace gameplay::markers {

class MarkerOverlay;

// Draws an arrow at the screen's edge for each target the scene camera does not see, once a
// frame after the camera has moved. Targets whose object is gone are dropped; a target
// whose object is inactive (a hidden zone) is not pointed at.
class OffScreenMarkersController final : public core::scopes::IController,
                                         public engine::di::IPostLateTickable,
                                         public engine::di::IDisposable {
public:
    OffScreenMarkersController(std::shared_ptr<core::participants::CameraModel> cameraModel,
                               std::shared_ptr<OffScreenMarkersModel> model, std::shared_ptr<MarkerOverlay> overlay,
                               engine::render::RenderWorld* renderWorld);

    void PostLateTick() override;
    void Dispose() override;

    // One pass for this camera (pixel size included).
    void Draw(const engine::render::Camera& camera);

private:
    bool IsVisible(const OffScreenTarget& target, const engine::render::Camera& camera) const;

    std::shared_ptr<core::participants::CameraModel> cameraModel_;
    std::shared_ptr<OffScreenMarkersModel> model_;
    std::shared_ptr<MarkerOverlay> overlay_;
    engine::render::RenderWorld* renderWorld_;
    engine::Connection added_;
    engine::Connection removed_;
};

}  // namespace gameplay::markers
