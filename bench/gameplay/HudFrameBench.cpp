/*
 * Measures what the match HUD costs, first as interface work on the CPU and then as part of
 * rendered frames. Hud loads the match layout and binds its view; each Frame call then sets new
 * values, updates the canvas and paints it into an overlay. The first benchmark stops at that
 * overlay, while the second hands it to a renderer and compares frames with and without the HUD.
 * Ok() must be true before Frame is called, because Frame dereferences the bound view without a
 * check.
 */
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/FontCache.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/OverlayImageStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/WidgetRegistry.h"
#include "gameplay/matchui/GameUiView.h"
#include "gameplay/matchui/MatchUiWidgetKinds.h"
#include "ui/layout/UiWidgetKinds.h"

namespace {

namespace render = engine::render;
namespace eui = engine::ui;
namespace tween = engine::tween;
using engine::Color;
using engine::Mat4;

// The match canvas of assets/ui/match_ui.json at 1280x720 with its HUD open (speedometer,
// timer bar, player counter, pause button), fed new values every frame as a match does.
class Hud {
public:
    // The order matters: services_ receives the tween manager before it is passed to widget
    // registration, the widget kinds are registered before the loader builds the layout, and the
    // layout-ready pass runs once the tree hangs under the canvas root.
    Hud() {
        services_.tweens = &tweens_;
        registry_ = eui::WidgetRegistry::WithStandardWidgets();
        ::ui::layout::RegisterUiWidgetKinds(registry_, services_);
        gameplay::matchui::RegisterMatchUiWidgetKinds(registry_);
        eui::LayoutLoader loader(registry_);
        canvas_.SetScaleMode(eui::ScaleMode::ScaleWithScreenSize);
        canvas_.SetReferenceResolution({1280.0f, 720.0f});
        canvas_.SetScreenSize({1280.0f, 720.0f});
        canvas_.Root().AddChild(loader.LoadAsset(CP_ASSETS_DIR, "match_ui"));
        ::ui::layout::RunLayoutReady(canvas_.Root());
        view_ = canvas_.Root().Child(0).GetWidget<gameplay::matchui::GameUiView>();
        // The tests run left to right, so a missing view is caught before Bind, and Hud() is used
        // only after Bind has succeeded.
        ok_ = view_ != nullptr && view_->Bind(tweens_) && view_->Hud()->Screen() != nullptr;
        if (ok_) view_->Hud()->Screen()->SetActive(true);
    }
    bool Ok() const { return ok_; }

    // One frame's interface work: new values, layout, draw list, overlay quads.
    void Frame(render::Overlay2D& overlay, eui::UiPainter& painter) {
        ++frame_;
        // t climbs from 0 to just under 1 and restarts every 600 frames. At frame 300 it is 0.5,
        // which gives a speed of 4000 and 7.5 left on the timer.
        const float t = static_cast<float>(frame_ % 600) / 600.0f;
        gameplay::matchui::GameHudView& hud = *view_->Hud();
        hud.Speedometer()->SetSpeed(1000.0f + 6000.0f * t, 1000.0f, 7000.0f, static_cast<int>(120.0f * t));
        hud.TimerPanel()->SetTime(15.0f * (1.0f - t), 15.0f);
        // Counts from 6 down to 1, one step per 100 frames, then starts at 6 again; frame 250
        // shows 4.
        hud.PlayerCounter()->SetCount(6 - (frame_ / 100) % 6);
        canvas_.Update(1.0f / 60.0f);
        canvas_.UpdateLayout();
        painter.Paint(canvas_, overlay);
    }

private:
    // Declared first and so destroyed last, because services_ keeps a pointer to it and the view
    // is bound to it.
    tween::TweenManager tweens_;
    ::ui::layout::UiServices services_;
    eui::WidgetRegistry registry_;
    eui::Canvas canvas_;
    // Points to a widget inside the canvas_ tree and does not own it.
    gameplay::matchui::GameUiView* view_ = nullptr;
    bool ok_ = false;
    int frame_ = 0;
};

// The HUD's layout and draw without a renderer: what the interface costs the CPU a frame.
void BM_HudLayoutAndPaint(benchmark::State& state) {
    Hud hud;
    if (!hud.Ok()) {
        state.SkipWithError("the match layout did not bind");
        return;
    }
    render::FontCache fonts;
    render::OverlayImageStore images;
    eui::UiPainter painter(fonts, images);
    render::Overlay2D overlay;
    for (auto _ : state) {
        overlay.Clear();
        hud.Frame(overlay, painter);
        benchmark::DoNotOptimize(overlay);
    }
}
BENCHMARK(BM_HudLayoutAndPaint)->Unit(benchmark::kMicrosecond);

// A whole frame at 1280x720 off-screen (llvmpipe under SDL_VIDEODRIVER=offscreen) with the
// HUD and, alternately, without it; reports both and the HUD's share (goal: under 0.3 ms).
// Argument 1 draws a lit arena with six cars behind it, 0 an empty world, where the HUD's
// own draw is not lost in the scene's.
void BM_FrameWithAndWithoutHud(benchmark::State& state) {
    // The final 0 leaves a video driver already set in the environment as it is.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    render::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = render::Window::Create(options, error);
    if (window == nullptr) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    auto renderer = render::Renderer::Create(*window, error);
    if (renderer == nullptr) {
        state.SkipWithError(("renderer cannot start: " + error).c_str());
        return;
    }
    Hud hud;
    if (!hud.Ok()) {
        state.SkipWithError("the match layout did not bind");
        return;
    }
    render::RenderWorld& world = renderer->World();
    world.MainCamera().position = {0, 20, -30};
    world.MainCamera().LookAt({0, 0, 0});
    for (int i = 0; i < (state.range(0) != 0 ? 6 : 0); ++i) {
        const render::MaterialHandle m = world.CreateMaterial({.color = Color{0.2f * i, 0.5f, 1.0f - 0.15f * i, 1}});
        world.CreateObject(world.Primitive(render::PrimitiveType::Box), m,
                           Mat4::Translation({static_cast<float>(i) * 4.0f - 10.0f, 1.0f, 0.0f}));
    }
    render::FontCache fonts;
    render::OverlayImageStore images;
    eui::UiPainter painter(fonts, images);
    render::Overlay2D overlay;
    auto withHud = [&] {
        overlay.Clear();
        hud.Frame(overlay, painter);
        renderer->RenderFrame(&overlay, &images);
        // Waits for GL to finish, so this frame's drawing is not charged to the next one, which is
        // of the other kind.
        glFinish();
    };
    // Passes the same overlay, cleared, so the two kinds of frame differ just by the HUD's own
    // work and quads.
    auto bare = [&] {
        overlay.Clear();
        renderer->RenderFrame(&overlay, &images);
        glFinish();
    };
    // Untimed frames of both kinds keep first-use work out of the sums.
    for (int i = 0; i < 30; ++i) {
        withHud();
        bare();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration hudTime{};
    Clock::duration bareTime{};
    // One frame of each kind runs per iteration, so a slow change in machine load affects both
    // sums alike. The benchmark's own time covers the pair; the counters split it.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        withHud();
        const auto t1 = Clock::now();
        bare();
        const auto t2 = Clock::now();
        hudTime += t1 - t0;
        bareTime += t2 - t1;
    }
    // Sums become mean microseconds per frame, and the HUD's share is their difference: 900 with
    // it and 700 without would give 200.
    const double n = static_cast<double>(state.iterations());
    const double hudUs = std::chrono::duration<double, std::micro>(hudTime).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["with_hud_us"] = hudUs;
    state.counters["without_hud_us"] = bareUs;
    state.counters["hud_us"] = hudUs - bareUs;
}
// Real time is used because CPU time of the main thread would miss work done by rasteriser
// threads.
BENCHMARK(BM_FrameWithAndWithoutHud)->Arg(0)->Arg(1)->ArgName("arena")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
