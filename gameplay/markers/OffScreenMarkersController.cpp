/*
 * Runs one drawing pass per frame over the model's targets. PostLateTick picks the camera, and
 * Draw drops targets whose object is gone, skips inactive or visible ones, and for the rest
 * projects the position, places an arrow and adds a quad to the shared overlay. The target list
 * belongs to the model and is changed through it during the pass.
 */
#include "gameplay/markers/OffScreenMarkersController.h"

#include "core/participants/BasePlayerModel.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/MeshRenderer.h"
#include "gameplay/markers/MarkerOverlay.h"
#include "gameplay/markers/OffScreenArrow.h"

namespace gameplay::markers {

OffScreenMarkersController::OffScreenMarkersController(std::shared_ptr<core::participants::CameraModel> cameraModel,
                                                       std::shared_ptr<OffScreenMarkersModel> model,
                                                       std::shared_ptr<MarkerOverlay> overlay,
                                                       engine::render::RenderWorld* renderWorld)
    : cameraModel_(std::move(cameraModel)),
      model_(std::move(model)),
      overlay_(std::move(overlay)),
      renderWorld_(renderWorld) {
    // Nothing to do on either; kept so the model's listeners stay symmetrical.
    added_ = model_->TargetAdded.Connect([](const OffScreenTarget&) {});
    removed_ = model_->TargetRemoved.Connect([](const OffScreenTarget&) {});
}

void OffScreenMarkersController::Dispose() {
    added_.Disconnect();
    removed_.Disconnect();
}

void OffScreenMarkersController::PostLateTick() {
    // The overlay is optional, and with no targets the camera lookup is skipped.
    if (!overlay_ || model_->Targets().empty()) return;
    engine::scene::GameObject* cameraObject = cameraModel_ ? cameraModel_->CameraView().Get() : nullptr;
    engine::world::CameraComponent* camera =
        cameraObject ? cameraObject->GetComponentInChildren<engine::world::CameraComponent>() : nullptr;
    // The scene's own camera is preferred; the render world's main camera serves while there is no
    // camera model, no live camera object or no camera component on it.
    if (camera != nullptr) {
        Draw(camera->View());
    } else if (renderWorld_ != nullptr) {
        Draw(renderWorld_->MainCamera());
    }
}

bool OffScreenMarkersController::IsVisible(const OffScreenTarget& target, const engine::render::Camera& camera) const {
    // Bounds come from the render world, so without one no target counts as visible and active
    // targets can get arrows even when in view.
    if (renderWorld_ == nullptr) return false;
    const std::array<engine::render::Plane, 6> planes = camera.FrustumPlanes();
    for (const auto& handle : target.Renderers) {
        const engine::world::MeshRenderer* renderer = handle.Get();
        // Renderers that are gone or switched off show nothing, so they can't make the target
        // visible. A target with no usable renderer therefore counts as out of view wherever it
        // stands.
        if (renderer == nullptr || !renderer->IsActiveAndEnabled()) continue;
        const engine::render::RenderObject* object = renderWorld_->GetObject(renderer->RenderObject());
        // One renderer whose bounding box passes the frustum test is enough.
        if (object != nullptr && engine::render::Camera::TestPlanesAabb(planes, object->worldBounds)) return true;
    }
    return false;
}

void OffScreenMarkersController::Draw(const engine::render::Camera& camera) {
    engine::render::Overlay2D& overlay = overlay_->Overlay();
    const float width = static_cast<float>(camera.pixelWidth);
    const float height = static_cast<float>(camera.pixelHeight);
    std::vector<OffScreenTarget>& targets = model_->Targets();
    // Walks backwards because RemoveTarget erases from this same vector: the entries that shift
    // down have already been handled, so none is skipped.
    for (std::size_t i = targets.size(); i-- > 0;) {
        engine::scene::GameObject* object = targets[i].Transform.Get();
        if (object == nullptr) {
            model_->RemoveTarget(i);
            continue;
        }
        // An inactive object keeps its entry, so its arrow can return once the object is active
        // again.
        if (!object->ActiveInHierarchy() || IsVisible(targets[i], camera)) continue;
        const engine::Vec3 world =
            InFrontOfCamera(object->GetTransform().Position(), camera.position, camera.Forward());
        const engine::Vec3 screen = camera.WorldToScreenPoint(world);
        // Screen points have y going up while the interface has y going down, hence the flip: on a
        // height of 1080, y = 1000 becomes 80.
        const std::optional<ArrowPlacement> arrow = PlaceArrow({screen.x, height - screen.y}, width, height);
        if (!arrow) continue;
        engine::render::OverlayQuad quad;
        quad.positions = ArrowCorners(*arrow);
        quad.color = targets[i].Color;
        quad.image = overlay_->ImageFor(targets[i].Arrow);
        // The corners are already in screen pixels, so a transform left by other drawing would
        // displace them. It is restored afterwards for whoever draws next.
        const engine::Mat4 previous = overlay.Transform();
        overlay.SetTransform(engine::Mat4::Identity());
        overlay.AddQuad(quad);
        overlay.SetTransform(previous);
    }
}

}  // namespace gameplay::markers
