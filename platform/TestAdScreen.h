#pragma once

#include <functional>
#include <string>

#include "engine/events/Connection.h"
#include "engine/scene/ObjectHandle.h"
#include "platform/ITestAdPresenter.h"

namespace engine::scene {
class SceneManager;
}
namespace engine::world {
class CanvasComponent;
class WorldServices;
}  // namespace engine::world
namespace engine::ui {
class Element;
}

namespace platform {

// The local network's test ads on a canvas above every scene canvas ("test_ad" layout), on an
// object that survives scene loads. The full-screen ad covers the screen and takes the
// pointer, also while a scene has switched its own UI input off.
class TestAdScreen final : public ITestAdPresenter {
public:
    static constexpr int kSortOrder = 30000;
    static constexpr const char* kObjectName = "KaldenTestAd";

    TestAdScreen(engine::scene::SceneManager& scene, engine::world::WorldServices& world);
    ~TestAdScreen() override;

    void Present(MediationAdKind kind, const std::string& placement, std::function<void()> onClosePressed) override;
    void SetCountdown(float secondsLeft) override;
    void Dismiss() override;
    void SetBanner(bool visible, const MediationBannerLayout& rect) override;

    // Null once the canvas object is gone.
    engine::world::CanvasComponent* Canvas() const;

private:
    engine::ui::Element* Find(const char* path) const;

    engine::scene::SceneManager& scene_;
    engine::scene::ComponentHandle<engine::world::CanvasComponent> canvas_;
    engine::Connection closeClicked_;
    std::function<void()> onClose_;
    MediationAdKind kind_ = MediationAdKind::Interstitial;
};

}  // namespace platform
