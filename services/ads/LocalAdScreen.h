#pragma once

#include <string>

#include "engine/events/Connection.h"
#include "engine/scene/ObjectHandle.h"
#include "services/kalden/LocalAd.h"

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

namespace services::ads {

// The house ad's screen object on its own canvas ("local_ad" layout) above the scenes and
// below the test ads, on an object that survives scene loads. The entries' objects are the
// layout's elements of those names; clicking one is a click on the advertisement.
class LocalAdScreen final : public kalden::ILocalAdScreen {
public:
    static constexpr const char* kLayout = "local_ad";
    static constexpr const char* kObjectName = "LocalAd";
    static constexpr int kSortOrder = 29000;

    LocalAdScreen(engine::scene::SceneManager& scene, engine::world::WorldServices& world);
    ~LocalAdScreen() override;

    void SetVisible(bool visible) override;
    void SetObjectActive(const std::string& objectName, bool active) override;
    void SetTimerVisible(bool visible) override;
    void SetTimerText(const std::string& text) override;
    void SetCloseVisible(bool visible) override;
    float AspectRatio() const override;

private:
    engine::ui::Element* Find(const std::string& name) const;

    engine::scene::SceneManager& scene_;
    engine::scene::ComponentHandle<engine::world::CanvasComponent> canvas_;
    engine::ConnectionList clicks_;
};

}  // namespace services::ads
