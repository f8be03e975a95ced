/*
 * Runs the demo scene in a hidden window and judges the result by the pixels that come back. The
 * fixture creates a host, draws three frames and copies the last image into memory, and the tests
 * then sample it at positions taken from the UI layout or the camera. One test feeds window events
 * through the host's pump instead, and another lets a full run write its picture to disk. Where no
 * host can be created, the tests are skipped and do not fail.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/host/EngineHost.h"
#include "engine/input/EventPump.h"
#include "engine/render/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Element.h"
#include "engine/world/CanvasComponent.h"

namespace engine::host {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

EngineHostOptions Windowed() {
    EngineHostOptions options;
    options.assetsRoot = CP_ASSETS_DIR;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.window.hidden = true;
    options.window.vsync = false;
    options.window.resizable = false;
    options.audioDevice = false;
    options.startScene = "demo";
    // A clock set by hand keeps real elapsed time out of the run, so the picture does not depend
    // on the machine's speed.
    options.wallClock = std::make_shared<ManualWallClock>();
    return options;
}

struct Pixel {
    int r = 0, g = 0, b = 0;
    // Integer brightness with green weighted most. The weights add up to 10, so the result stays
    // within 0 to 255. The button colour (208, 40, 40) gives 904 / 10 = 90.
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// The demo scene drawn by the GL renderer into a hidden window's off-screen frame.
class DemoScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        host_ = EngineHost::Create(Windowed(), error);
        if (!host_) GTEST_SKIP() << "no GL context: " << error;
        host_->RunFrames(3);
        // The host hands out its renderer through a more general type, and ReadPixels is called on
        // the concrete one.
        renderer_ = dynamic_cast<render::Renderer*>(&host_->Renderer());
        ASSERT_NE(renderer_, nullptr);
        ASSERT_TRUE(renderer_->ReadPixels(rgba_, width_, height_));
    }

    // Screen pixels with the origin at the lower left (the UI's and the camera's), read from
    // the top-down frame.
    Pixel At(float x, float y) const {
        const int px = static_cast<int>(x);
        // Flips the vertical axis. With a height of 360, y = 116 lands in row 360 - 1 - 116 = 243.
        const int row = height_ - 1 - static_cast<int>(y);
        // Four bytes per pixel, rows packed without gaps. At x = 36 in row 243 of a 640-wide frame
        // this is (243 * 640 + 36) * 4 = 622224. The point must lie inside the frame.
        const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(px)) * 4;
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }

    ui::Element& Element(const char* path) {
        scene::GameObject* ui = host_->Scene().Find("UI");
        EXPECT_NE(ui, nullptr);
        ui::Element* element = ui->GetComponent<world::CanvasComponent>()->Find(path);
        EXPECT_NE(element, nullptr) << path;
        return *element;
    }

    std::unique_ptr<EngineHost> host_;
    // Points into host_ and is not owned, so it is valid only as long as the host lives.
    render::Renderer* renderer_ = nullptr;
    std::vector<std::uint8_t> rgba_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(DemoScreenshot, ButtonShowsItsColourWhereTheLayoutPutsIt) {
    ASSERT_EQ(width_, kWidth);
    ASSERT_EQ(height_, kHeight);
    const ui::Rect button = Element("DemoPanel/Panel/Button").ScreenRect();
    EXPECT_NEAR(button.x, 30.0f, 0.5f);
    EXPECT_NEAR(button.y, 110.0f, 0.5f);
    // Corners inside the button, clear of its centred label.
    for (const auto& [x, y] : {std::pair{button.x + 6, button.y + 6}, std::pair{button.XMax() - 6, button.YMax() - 6}}) {
        const Pixel p = At(x, y);
        EXPECT_NEAR(p.r, 0xD0, 12) << x << "," << y;
        EXPECT_NEAR(p.g, 0x28, 12) << x << "," << y;
        EXPECT_NEAR(p.b, 0x28, 12) << x << "," << y;
    }
}

TEST_F(DemoScreenshot, TitleTextLeavesLightPixelsOnTheDarkPanel) {
    const ui::Rect title = Element("DemoPanel/Panel/Title").ScreenRect();
    int light = 0;
    int dark = 0;
    for (float y = title.y; y < title.YMax(); y += 1.0f) {
        for (float x = title.x; x < title.XMax(); x += 1.0f) {
            const Pixel p = At(x, y);
            // Values from 80 to 200 count for neither side, which leaves the blended edges of the
            // letters out of the comparison.
            light += p.Luma() > 200 ? 1 : 0;
            dark += p.Luma() < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 150);
    EXPECT_GT(dark, light);
}

TEST_F(DemoScreenshot, LitBoxIsBrighterOnTheSideFacingTheSun) {
    const render::Camera& camera = host_->RenderWorld().MainCamera();
    // The box stands at (0, 1, 2) turned 45 degrees; its front faces look left-back and
    // right-back at the camera, and the sun shines from the right.
    const Vec3 centre{0, 1, 2};
    // Moves 0.9 from the centre along the face's direction, to about (0.64, 1, 1.36), then
    // projects that point to find the pixel to sample.
    const Vec3 litFace = camera.WorldToScreenPoint(centre + Vec3{0.707f, 0, -0.707f} * 0.9f);
    const Vec3 shadedFace = camera.WorldToScreenPoint(centre + Vec3{-0.707f, 0, -0.707f} * 0.9f);
    const Pixel lit = At(litFace.x, litFace.y);
    const Pixel shaded = At(shadedFace.x, shadedFace.y);
    EXPECT_GT(lit.Luma(), shaded.Luma() + 40) << "lit " << lit.Luma() << " shaded " << shaded.Luma();
    // The shaded side must not be plain black, so the contrast cannot come from a face that
    // received no light at all.
    EXPECT_GT(shaded.Luma(), 20);
}

TEST_F(DemoScreenshot, WindowEventsBecomeApplicationEventsAndCloseEndsTheRun) {
    std::vector<AppEvent> seen;
    Connection events = host_->ApplicationEvents.Connect([&](AppEvent e) { seen.push_back(e); });
    const auto send = [&](Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = host_->Window()->WindowId();
        event.window.event = windowEvent;
        host_->Pump()->Dispatch(event);
    };
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    send(SDL_WINDOWEVENT_MINIMIZED);
    send(SDL_WINDOWEVENT_RESTORED);
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(seen, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Minimized, AppEvent::Restored,
                                           AppEvent::FocusGained}));
    EXPECT_FALSE(host_->Loop().QuitRequested());
    send(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(host_->Loop().QuitRequested());
    // Quit has already been requested, so Run has to return normally and announce Quitting as its
    // last event.
    EXPECT_EQ(host_->Run(), EngineHost::kExitOk);
    EXPECT_EQ(seen.back(), AppEvent::Quitting);
}

TEST(DemoScreenshotRun, RunWritesTheLastFrameAsPng) {
    EngineHostOptions options = Windowed();
    options.limits.maxFrames = 3;
    options.screenshotPath = std::filesystem::path(CP_TEST_BINARY_DIR) / "host_demo_shot.png";
    // Removes the picture of an earlier run, which could otherwise make the test pass when nothing
    // was written.
    std::filesystem::remove(options.screenshotPath);
    std::string error;
    auto host = EngineHost::Create(options, error);
    if (!host) GTEST_SKIP() << "no GL context: " << error;
    EXPECT_EQ(host->Run(), EngineHost::kExitOk);
    std::ifstream file(options.screenshotPath, std::ios::binary);
    // A PNG file begins with eight signature bytes, of which the second to fourth are the letters
    // PNG. If the file is missing, the buffer stays zero and the comparison fails.
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
}  // namespace engine::host
