#pragma once

#include <filesystem>

namespace engine::di {
class ContainerBuilder;
}
namespace engine::render {
class Overlay2D;
class OverlayImageStore;
class RenderWorld;
}

namespace gameplay::markers {

// The off-screen markers: the overlay they draw into for the whole run, and a model and
// controller for every match scene (the general game installer adds them and puts the
// controller in its entry point).
class OffScreenMarkersInstaller {
public:
    static void InstallGlobal(engine::di::ContainerBuilder& builder, engine::render::Overlay2D& overlay,
                              engine::render::OverlayImageStore& images, const std::filesystem::path& assetsRoot);
    static void InstallMatchScene(engine::di::ContainerBuilder& builder, engine::render::RenderWorld* renderWorld);
};

}  // namespace gameplay::markers
