#pragma once

#include <memory>
#include <string>

#include "core/config/ScenesConfig.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/scene/ObjectHandle.h"
#include "services/banner/BannerAdCanvasView.h"
#include "services/banner/BannerAdController.h"

namespace engine::scene {
class SceneManager;
}
namespace engine::world {
class WorldServices;
}

namespace services::banner {

enum class BannerScene { None, Menu, Match };

// The banner frame of one scene scope: when the scene is the menu or a match scene and its
// scope has a navigator (`ui::screens::BaseUiManager`), puts the frame's own overlay canvas
// ("banner_frame_top" in the menu, "banner_frame_bottom" in a match) over the scene's
// interface and drives it with that scene's banner controller. Elsewhere it does nothing.
class BannerFrames : public engine::di::IStartable, public engine::di::IDisposable {
public:
    static constexpr const char* kTopLayout = "banner_frame_top";
    static constexpr const char* kBottomLayout = "banner_frame_bottom";
    static constexpr const char* kObjectName = "BannerFrameCanvas";
    // Above the scene's canvases, below the test ads.
    static constexpr int kSortOrder = 20000;

    struct Environment {
        engine::scene::SceneManager* scene = nullptr;
        engine::world::WorldServices* world = nullptr;
    };

    static BannerScene SceneKind(const std::string& sceneName, const core::config::ScenesConfig& scenes);
    // Registers the entry point in a scene scope (a scene installer of the global scope).
    static void InstallScene(engine::di::ContainerBuilder& builder, Environment environment);

    BannerFrames(engine::scene::SceneManager* scene, engine::scene::ObjectHandle overlay,
                 std::shared_ptr<BannerAdCanvasView> view, std::shared_ptr<BannerAdController> controller);
    ~BannerFrames() override;

    void Start() override;
    void Dispose() override;

    const std::shared_ptr<BannerAdCanvasView>& View() const { return view_; }
    bool IsActive() const { return controller_ != nullptr; }

private:
    engine::scene::SceneManager* scene_ = nullptr;
    engine::scene::ObjectHandle overlay_;
    std::shared_ptr<BannerAdCanvasView> view_;
    std::shared_ptr<BannerAdController> controller_;
};

}  // namespace services::banner
