#pragma once

#include <filesystem>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/ObjectHandle.h"

namespace engine::render {
class ModelLibrary;
class RenderWorld;
}
namespace engine::audio {
class AudioMixer;
}
namespace engine::ui {
class EventSystem;
class WidgetRegistry;
}

namespace engine::world {

class CanvasComponent;
class FrameSyncedComponent;
class PhysicsScene;

// The facilities world components work on. Any may be null: a component whose facility is
// missing does nothing for it (a physics test needs no renderer). All must outlive the
// scene manager whose components use them.
struct WorldFacilities {
    PhysicsScene* physics = nullptr;
    render::RenderWorld* render = nullptr;
    // The assets' models, loaded once into `render`.
    render::ModelLibrary* models = nullptr;
    audio::AudioMixer* audio = nullptr;
    ui::WidgetRegistry* widgets = nullptr;
    ui::EventSystem* uiEvents = nullptr;
    // Textures, sounds and layouts are read below it.
    std::filesystem::path assetsRoot;
};

// The facilities plus the components that follow their objects once a frame (render,
// audio) and the canvases drawn in the overlay. Components register themselves when they
// wake; destroyed ones drop out on the next pass.
class WorldServices {
public:
    explicit WorldServices(WorldFacilities facilities = {}) : facilities_(std::move(facilities)) {}
    WorldServices(const WorldServices&) = delete;
    WorldServices& operator=(const WorldServices&) = delete;

    PhysicsScene* Physics() const { return facilities_.physics; }
    render::RenderWorld* Render() const { return facilities_.render; }
    render::ModelLibrary* Models() const { return facilities_.models; }
    audio::AudioMixer* Audio() const { return facilities_.audio; }
    ui::WidgetRegistry* Widgets() const { return facilities_.widgets; }
    ui::EventSystem* UiEvents() const { return facilities_.uiEvents; }
    const std::filesystem::path& AssetsRoot() const { return facilities_.assetsRoot; }

    void AddSynced(scene::ComponentHandle<FrameSyncedComponent> component);
    // Every live, active and enabled synced component copies its object's pose and state to
    // its facility, in the order they woke. Once a frame, before rendering.
    void SyncFrame();
    std::size_t SyncedCount() const { return synced_.size(); }

    // Drawable size in pixels; canvases are laid out for it from the moment they are made.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 ScreenSize() const { return screenSize_; }

    void AddCanvas(scene::ComponentHandle<CanvasComponent> canvas);
    // Live, active and enabled canvases, lowest sort order first (drawn first).
    const std::vector<CanvasComponent*>& ActiveCanvases();

private:
    WorldFacilities facilities_;
    std::vector<scene::ComponentHandle<FrameSyncedComponent>> synced_;
    std::vector<scene::ComponentHandle<CanvasComponent>> canvases_;
    std::vector<CanvasComponent*> activeCanvases_;
    Vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace engine::world
