/*
 * Assembles one engine run from its options, ties the parts to the phases of a FrameLoop and
 * drives that loop until it ends. Create calls Build, which makes each part after the ones it is
 * handed, and Build calls ConnectPhases to hook them to the loop. In each frame PollInput then
 * feeds scripted and SDL input to the InputSystem, and RenderFrame draws the result. Window events
 * arrive through OnWindowEvent, and SetScreenSize passes a new size on to input, UI and world.
 */
#include "engine/host/EngineHost.h"

#include <SDL.h>

#include <spdlog/spdlog.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/host/LayerConfig.h"
#include "engine/input/EventPump.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/RealTimeRunner.h"
#include "engine/render/FontCache.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/OverlayImageStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/WidgetRegistry.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldComponents.h"
#include "engine/world/WorldServices.h"

namespace engine::host {

std::unique_ptr<EngineHost> EngineHost::Create(EngineHostOptions options, std::string& error) {
    std::unique_ptr<EngineHost> host(new EngineHost(std::move(options)));
    // A failed Build drops the partly built host, so the destructor must cope with members that
    // are still null, as its pump_ test does.
    if (!host->Build(error)) return nullptr;
    return host;
}

EngineHost::EngineHost(EngineHostOptions options) : options_(std::move(options)) {}

EngineHost::~EngineHost() {
    // Objects first, while the facilities their components work on still exist.
    connections_.Clear();
    sceneConnections_.Clear();
    physicsConnections_.Clear();
    scene_.reset();
    // The listener captures this and reaches window_ and uiEvents_, so it is removed while the
    // pump still exists. An id of 0 means none was registered.
    if (pump_ && pumpListener_ != 0) pump_->RemoveListener(pumpListener_);
}

render::RenderWorld& EngineHost::RenderWorld() { return renderer_->World(); }

bool EngineHost::Build(std::string& error) {
    clock_ = options_.wallClock ? std::make_shared<Clock>(options_.wallClock) : std::make_shared<Clock>();
    loop_ = std::make_unique<FrameLoop>(*clock_);

    // The script is read before a window is made, so an unreadable file ends the start without one
    // opening.
    if (!options_.inputScript.empty()) {
        try {
            script_ = std::make_unique<input::ScriptedInput>(input::ScriptedInput::LoadFile(options_.inputScript));
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

    if (options_.headless) {
        renderer_ = std::make_unique<render::NullRenderer>(options_.window.width, options_.window.height);
        // At this point input_, uiEvents_ and world_ are still null, so this call only stores the
        // numbers. Each of the three is given the size further down, right after it is made.
        SetScreenSize(options_.window.width, options_.window.height);
    } else {
        window_ = render::Window::Create(options_.window, error);
        if (!window_) return false;
        std::unique_ptr<render::Renderer> renderer = render::Renderer::Create(*window_, error);
        if (!renderer) return false;
        renderer_ = std::move(renderer);
        SetScreenSize(window_->DrawableWidth(), window_->DrawableHeight());
    }

    fonts_ = std::make_unique<render::FontCache>();
    images_ = std::make_unique<render::OverlayImageStore>();
    overlay_ = std::make_unique<render::Overlay2D>();
    widgets_ = std::make_unique<ui::WidgetRegistry>(ui::WidgetRegistry::WithStandardWidgets());
    uiEvents_ = std::make_unique<ui::EventSystem>();
    uiEvents_->SetScreenSize(Vec2{static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)});
    painter_ = std::make_unique<ui::UiPainter>(*fonts_, *images_);

    mixer_ = std::make_unique<audio::AudioMixer>();
    if (!options_.headless && options_.audioDevice) audioDevice_ = std::make_unique<audio::AudioDevice>(*mixer_);

    input_ = std::make_unique<input::InputSystem>();
    input_->SetScreenSize(screenWidth_, screenHeight_);
    if (!options_.headless) {
        pump_ = std::make_unique<input::EventPump>(*input_);
        // Both callbacks capture this, which stays valid because the host lives behind a
        // unique_ptr and cannot be copied.
        pumpListener_ = pump_->AddListener([this](const SDL_Event& event) {
            if (window_) window_->HandleEvent(event);
            uiEvents_->HandleSdlEvent(event);
        });
        windowEvents_ = window_->Events.Connect([this](const render::WindowEvent& event) { OnWindowEvent(event); });
    }

    tasks_ = std::make_unique<tasks::TaskScheduler>(*clock_);
    tweens_ = std::make_unique<tween::TweenManager>();
    physics_ = std::make_unique<world::PhysicsScene>(LoadLayerConfig(options_.assetsRoot));

    models_ = std::make_unique<render::ModelLibrary>(renderer_->World(), options_.assetsRoot);
    // These are borrowed pointers: ownership stays with the host's members, so whatever is listed
    // here must be built before this point and outlive world_.
    world::WorldFacilities facilities;
    facilities.physics = physics_.get();
    facilities.render = &renderer_->World();
    facilities.models = models_.get();
    facilities.audio = mixer_.get();
    facilities.widgets = widgets_.get();
    facilities.uiEvents = uiEvents_.get();
    facilities.assetsRoot = options_.assetsRoot;
    world_ = std::make_unique<world::WorldServices>(std::move(facilities));
    world_->SetScreenSize(Vec2{static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)});
    registry_ = std::make_unique<scene::ComponentRegistry>();
    // Component types are registered before the start scene is requested below, since the scene
    // manager works from this registry.
    world::RegisterWorldComponents(*registry_, *world_);
    scene_ = std::make_unique<scene::SceneManager>(scene::AssetPaths{options_.assetsRoot}, *registry_);

    ConnectPhases();
    if (!options_.startScene.empty()) scene_->LoadScene(options_.startScene);
    return true;
}

// Called from Build, before Create hands the host out, which is why the host's handlers come ahead
// of the game's in the same phase.
void EngineHost::ConnectPhases() {
    connections_ += loop_->Add(FramePhase::PollInput, [this] { PollInput(); });
    physicsConnections_ = physics_->ConnectTo(*loop_);
    sceneConnections_ = scene::ConnectSceneToLoop(*scene_, *loop_);
    connections_ += tasks_->ConnectTo(*loop_);
    // Tweens get both the scaled and the unscaled frame time.
    connections_ += loop_->Add(FramePhase::Tweens,
                               [this] { tweens_->Update(clock_->DeltaTime(), clock_->UnscaledDeltaTime()); });
    connections_ += loop_->Add(FramePhase::Render, [this] { RenderFrame(); });
}

// The order matters: the overlay is emptied before later phases draw into it, BeginFrame opens the
// input frame before script and pump add to it, and Update comes after both so that it sees what
// either brought in.
void EngineHost::PollInput() {
    overlay_->Clear();
    input_->BeginFrame();
    if (script_) {
        // The script is given the count of frames run and not a time, so its position follows the
        // frame number whatever the frame rate.
        script_->Apply(loop_->FramesRun(), *input_);
        if (script_->QuitRequested()) loop_->RequestQuit();
    }
    if (pump_) {
        pump_->Poll();
        if (pump_->QuitRequested()) loop_->RequestQuit();
    }
    input_->Update(clock_->UnscaledTime());
}

void EngineHost::RenderFrame() {
    render::RenderWorld& world = renderer_->World();
    world.Update(clock_->DeltaTime());
    // Components are synced before the canvases are painted and the world is drawn, so both use
    // this frame's state.
    world_->SyncFrame();
    for (world::CanvasComponent* component : world_->ActiveCanvases()) {
        ui::Canvas& canvas = component->GetCanvas();
        canvas.SetScreenSize(world_->ScreenSize());
        // Canvases advance by unscaled time, so slowing or stopping game time does not slow the
        // UI. They are painted after whatever the game put into the overlay during the frame.
        canvas.Update(clock_->UnscaledDeltaTime());
        painter_->Paint(canvas, *overlay_);
    }
    renderer_->RenderFrame(overlay_.get(), images_.get());
    // A hidden window is still rendered to; only the swap is left out.
    if (window_ && !window_->IsHidden()) window_->SwapBuffers();
}

void EngineHost::SetScreenSize(int width, int height) {
    // A size with a zero or negative side is dropped and the last good one stays: 1280x720
    // followed by 0x0 leaves 1280x720 in force everywhere.
    if (width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
    if (input_) input_->SetScreenSize(width, height);
    const Vec2 pixels{static_cast<float>(width), static_cast<float>(height)};
    if (uiEvents_) uiEvents_->SetScreenSize(pixels);
    if (world_) world_->SetScreenSize(pixels);
}

void EngineHost::OnWindowEvent(const render::WindowEvent& event) {
    switch (event.type) {
        case render::WindowEventType::Resized: SetScreenSize(event.drawableWidth, event.drawableHeight); break;
        case render::WindowEventType::Minimized: ApplicationEvents(AppEvent::Minimized); break;
        case render::WindowEventType::Restored: ApplicationEvents(AppEvent::Restored); break;
        case render::WindowEventType::FocusLost:
            // Keys held when focus went would otherwise stay down.
            input_->ReleaseAll();
            // Raised after the release above, so that handlers run once the input system has been
            // told to let go of the keys.
            ApplicationEvents(AppEvent::FocusLost);
            break;
        case render::WindowEventType::FocusGained: ApplicationEvents(AppEvent::FocusGained); break;
        case render::WindowEventType::CloseRequested: loop_->RequestQuit(); break;
    }
}

// Drives the loop directly and bypasses Run, so it neither raises Quitting nor writes a
// screenshot.
void EngineHost::RunFrames(std::uint64_t count, float seconds) {
    for (std::uint64_t i = 0; i < count; ++i) loop_->RunFrame(seconds);
}

int EngineHost::Run() {
    if (options_.headless) {
        HeadlessRunner(*loop_).Run(options_.limits);
    } else {
        RealTimeRunner(*loop_).Run(options_.limits);
    }
    // The flag keeps Quitting to a single event even when Run is called again, and it is set
    // before the event goes out so that a handler cannot cause a second one.
    if (!quittingRaised_) {
        quittingRaised_ = true;
        ApplicationEvents(AppEvent::Quitting);
    }
    if (!options_.screenshotPath.empty() && !renderer_->SaveScreenshot(options_.screenshotPath.string())) {
        return kExitScreenshotFailed;
    }
    return kExitOk;
}

}  // namespace engine::host
