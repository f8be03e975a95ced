#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/host/AppEvent.h"
#include "engine/host/EngineHostOptions.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"

namespace engine::scene {
class ComponentRegistry;
class SceneManager;
}
namespace engine::tasks {
class TaskScheduler;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::input {
class EventPump;
class InputSystem;
class ScriptedInput;
}
namespace engine::audio {
class AudioDevice;
class AudioMixer;
}
namespace engine::render {
class FontCache;
class IRenderer;
class ModelLibrary;
class Overlay2D;
class OverlayImageStore;
class RenderWorld;
class Window;
}
namespace engine::ui {
class EventSystem;
class UiPainter;
class WidgetRegistry;
}
namespace engine::world {
class PhysicsScene;
class WorldServices;
}

namespace engine::host {

// Everything one run of the engine needs, built from the options and driven by one frame
// loop in this order: PollInput (overlay cleared, input frame begun, script steps, SDL
// events, input update), SceneLoad, Timers, per fixed step (FixedTick scene FixedUpdate,
// ForceFlush pose and layer push, PhysicsStep one Bullet step and pose write-back,
// ContactDispatch, PostFixedTick), Tick (interpolated body poses, scene Update), PostTick, Tasks, LateTick (scene
// LateUpdate), PostLateTick, Cleanup (destroyed objects), Tweens, Render (render world
// update, component sync, canvases into the overlay, draw, swap). Game handlers added with
// AddPhaseHandler run after the host's own handler of the same phase.
//
// The run ends on a quit request (window close, SDL quit, the input script's quit,
// RequestQuit) or at the options' frame or seconds limit. Main thread only.
class EngineHost {
public:
    static constexpr int kExitOk = 0;
    // A screenshot was asked for and could not be written (headless runs draw no pixels).
    static constexpr int kExitScreenshotFailed = 1;

    // Null with `error` set when the window, its GL context or the renderer cannot be
    // made, or the input script cannot be read.
    static std::unique_ptr<EngineHost> Create(EngineHostOptions options, std::string& error);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    // Runs until a quit request or a limit, raises AppEvent::Quitting, writes the
    // screenshot when asked. Returns kExitOk or kExitScreenshotFailed.
    int Run();
    // Exactly `count` frames of `seconds` each, whatever the limits (tests and tools).
    void RunFrames(std::uint64_t count, float seconds = 1.0f / 60.0f);
    void RequestQuit() { loop_->RequestQuit(); }

    [[nodiscard]] Connection AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
        return loop_->Add(phase, std::move(handler));
    }
    // Focus, minimise and restore of the window, and the end of the run.
    Event<AppEvent> ApplicationEvents;

    const EngineHostOptions& Options() const { return options_; }
    bool IsHeadless() const { return options_.headless; }
    std::uint64_t Seed() const { return options_.seed; }

    const std::shared_ptr<Clock>& GetClock() const { return clock_; }
    FrameLoop& Loop() { return *loop_; }
    scene::ComponentRegistry& Registry() { return *registry_; }
    scene::SceneManager& Scene() { return *scene_; }
    world::PhysicsScene& Physics() { return *physics_; }
    world::WorldServices& World() { return *world_; }
    tasks::TaskScheduler& Tasks() { return *tasks_; }
    tween::TweenManager& Tweens() { return *tweens_; }
    input::InputSystem& Input() { return *input_; }
    // Null in headless runs.
    input::EventPump* Pump() { return pump_.get(); }
    // Null without --input.
    input::ScriptedInput* Script() { return script_.get(); }
    audio::AudioMixer& Mixer() { return *mixer_; }
    render::IRenderer& Renderer() { return *renderer_; }
    render::RenderWorld& RenderWorld();
    // Null in headless runs.
    render::Window* Window() { return window_.get(); }
    // Cleared at the start of each frame; drawn over the 3D scene, under the canvases.
    render::Overlay2D& Overlay() { return *overlay_; }
    render::OverlayImageStore& Images() { return *images_; }
    render::FontCache& Fonts() { return *fonts_; }
    ui::WidgetRegistry& Widgets() { return *widgets_; }
    ui::EventSystem& UiEvents() { return *uiEvents_; }
    // Drawable (or headless) size in pixels.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

private:
    explicit EngineHost(EngineHostOptions options);
    bool Build(std::string& error);
    void ConnectPhases();
    void PollInput();
    void RenderFrame();
    void OnWindowEvent(const render::WindowEvent& event);
    void SetScreenSize(int width, int height);

    EngineHostOptions options_;
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<FrameLoop> loop_;
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::IRenderer> renderer_;
    // The assets' models in the renderer's world; goes before it.
    std::unique_ptr<render::ModelLibrary> models_;
    std::unique_ptr<render::FontCache> fonts_;
    std::unique_ptr<render::OverlayImageStore> images_;
    std::unique_ptr<render::Overlay2D> overlay_;
    std::unique_ptr<ui::WidgetRegistry> widgets_;
    std::unique_ptr<ui::EventSystem> uiEvents_;
    std::unique_ptr<ui::UiPainter> painter_;
    std::unique_ptr<audio::AudioMixer> mixer_;
    std::unique_ptr<audio::AudioDevice> audioDevice_;
    std::unique_ptr<input::InputSystem> input_;
    std::unique_ptr<input::EventPump> pump_;
    std::unique_ptr<input::ScriptedInput> script_;
    std::unique_ptr<tasks::TaskScheduler> tasks_;
    std::unique_ptr<tween::TweenManager> tweens_;
    std::unique_ptr<world::PhysicsScene> physics_;
    std::unique_ptr<world::WorldServices> world_;
    std::unique_ptr<scene::ComponentRegistry> registry_;
    std::unique_ptr<scene::SceneManager> scene_;
    ConnectionList connections_;
    ConnectionList sceneConnections_;
    ConnectionList physicsConnections_;
    Connection windowEvents_;
    std::uint64_t pumpListener_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool quittingRaised_ = false;
};

}  // namespace engine::host
