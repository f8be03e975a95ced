/*
 * Registers the marker services in two scopes. The global one gets a single overlay wrapper, so
 * loaded pictures outlast a match, while a match scene gets its own target list and the controller
 * that draws from it.
 */
#include "gameplay/markers/OffScreenMarkersInstaller.h"

#include "core/participants/BasePlayerModel.h"
#include "engine/di/ContainerBuilder.h"
#include "gameplay/markers/MarkerOverlay.h"
#include "gameplay/markers/OffScreenMarkersController.h"
#include "gameplay/markers/OffScreenMarkersModel.h"

namespace gameplay::markers {

using engine::di::Lifetime;
using engine::di::Resolver;

void OffScreenMarkersInstaller::InstallGlobal(engine::di::ContainerBuilder& builder, engine::render::Overlay2D& overlay,
                                              engine::render::OverlayImageStore& images,
                                              const std::filesystem::path& assetsRoot) {
    // MarkerOverlay keeps plain pointers to the overlay and the image store, so both must outlive
    // it.
    builder.RegisterInstance(std::make_shared<MarkerOverlay>(overlay, images, assetsRoot));
}

void OffScreenMarkersInstaller::InstallMatchScene(engine::di::ContainerBuilder& builder,
                                                  engine::render::RenderWorld* renderWorld) {
    builder.Register<OffScreenMarkersModel>(Lifetime::Singleton);
    // The render world is captured as a raw pointer and used at resolve time and after, so it must
    // stay alive as long as the controller. Null is accepted.
    builder.Register<OffScreenMarkersController>(Lifetime::Singleton, [renderWorld](Resolver& r) {
        // The camera model and overlay are optional, and the controller checks for both before
        // use; the target model is required.
        return std::make_shared<OffScreenMarkersController>(r.TryResolve<core::participants::CameraModel>(),
                                                            r.Resolve<OffScreenMarkersModel>(),
                                                            r.TryResolve<MarkerOverlay>(), renderWorld);
    }).As<engine::di::IDisposable>();  // its drawing comes through the general game entry point
}

}  // namespace gameplay::markers
