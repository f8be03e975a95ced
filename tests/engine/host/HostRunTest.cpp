/*
 * Runs complete engine hosts without a window and checks what a game sees of them: physics
 * reaching transforms and drawing, UI clicks, run limits, exit codes and phase order. Host tests
 * take the headless options, adjust them before creation, then drive the loop either by an exact
 * frame count or until a limit or scripted quit ends it. Creation reports failure with a null
 * pointer and an error text, so the tests stop there before touching the host. The layer tests
 * need no host and compare loaded collision matrices with the built-in one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/host/EngineHost.h"
#include "engine/host/LayerConfig.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/Rigidbody.h"

namespace engine::host {
namespace {

// Each call builds fresh options with their own clock, so a test can change its copy without
// affecting another. No test advances the manual clock; frame counts and limits drive the runs
// instead. The 640 by 360 window is also the canvas size that the button test expects.
EngineHostOptions Headless() {
    EngineHostOptions options;
    options.headless = true;
    options.assetsRoot = CP_ASSETS_DIR;
    options.window.width = 640;
    options.window.height = 360;
    options.wallClock = std::make_shared<ManualWallClock>();
    return options;
}

// Uses a non-fatal check because a fatal gtest assertion cannot appear in a function that returns
// a value. On failure the caller still gets null and has to assert on it before going on.
std::unique_ptr<EngineHost> MakeHost(EngineHostOptions options) {
    std::string error;
    auto host = EngineHost::Create(std::move(options), error);
    EXPECT_NE(host, nullptr) << error;
    return host;
}

TEST(EngineHost, DemoSceneBoxFallsAndRestsOnTheGround) {
    EngineHostOptions options = Headless();
    options.startScene = "demo";
    auto host = MakeHost(options);
    ASSERT_NE(host, nullptr);
    host->RunFrames(1);
    scene::GameObject* box = host->Scene().Find("FallingBox");
    ASSERT_NE(box, nullptr);
    const float startY = box->GetTransform().Position().y;

    // At the 60 frames per second implied by the seconds limit case below, 240 frames are 4
    // seconds, enough for the box to drop from above 3 and settle near 0.5.
    host->RunFrames(240);

    EXPECT_GT(startY, 3.0f);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);
    const auto* renderer = box->GetComponent<world::MeshRenderer>();
    // The render world keeps a transform of its own for the object. Comparing it with the scene's
    // shows that the movement reached drawing as well.
    const auto* drawn = host->RenderWorld().GetObject(renderer->RenderObject());
    ASSERT_NE(drawn, nullptr);
    const Vec3 drawnAt = drawn->world.TransformPoint(Vec3::Zero());
    EXPECT_NEAR(drawnAt.y, box->GetTransform().Position().y, 1e-4f);
    // The ray runs from y 10 down to y -10, past the resting height of the box, and must report
    // the box as the object it struck.
    const auto hit = host->Physics().Raycast({2, 10, 4}, Vec3::Down(), 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, box);
}

TEST(EngineHost, DemoSceneButtonClicksThroughTheUiEventsBeforeTheFirstFrame) {
    auto host = MakeHost(Headless());
    ASSERT_NE(host, nullptr);
    host->Scene().LoadScene("demo");
    // LoadScene only queues the scene, so the load has to be applied by hand here; no frame has
    // run that could do it.
    ASSERT_TRUE(host->Scene().ApplyPendingLoad());
    scene::GameObject* ui = host->Scene().Find("UI");
    ASSERT_NE(ui, nullptr);
    auto* canvas = ui->GetComponent<world::CanvasComponent>();
    ASSERT_NE(canvas, nullptr);
    ui::Element* buttonElement = canvas->Find("DemoPanel/Panel/Button");
    ASSERT_NE(buttonElement, nullptr);
    int clicks = 0;
    Connection clicked = buttonElement->GetWidget<ui::Button>()->onClick.Connect([&] { ++clicks; });

    // The canvas must already have the window's size before any frame, or the click would be aimed
    // with a wrong layout.
    EXPECT_EQ(canvas->GetCanvas().ScreenSize(), (Vec2{640, 360}));
    ui::UiDriver driver(canvas->GetCanvas(), host->UiEvents());
    EXPECT_TRUE(driver.Click("DemoPanel/Panel/Button"));
    EXPECT_EQ(clicks, 1);
    host->RunFrames(1);
    // Casting to a reference throws if the headless host uses another renderer, which gtest
    // reports as a failure.
    const auto& nullRenderer = dynamic_cast<const render::NullRenderer&>(host->Renderer());
    EXPECT_GT(nullRenderer.LastOverlayQuadCount(), 10u);
}

// A limit of zero means that limit is off, so each case is ended by the other one. Half a second
// gives 30 frames, which is 1/60 of a second per frame.
TEST(EngineHost, RunEndsAtItsLimitsAndRaisesQuittingOnce) {
    struct Case {
        const char* what;
        RunLimits limits;
        std::uint64_t frames;
    };
    const std::vector<Case> cases{
        {"frame limit", {.maxFrames = 12, .maxSeconds = 0}, 12},
        {"seconds limit", {.maxFrames = 0, .maxSeconds = 0.5}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineHostOptions options = Headless();
        options.limits = c.limits;
        auto host = MakeHost(options);
        ASSERT_NE(host, nullptr);
        int quitting = 0;
        // The comparison adds 1 for a Quitting event and 0 for other events, so a repeated
        // Quitting would show up as 2.
        Connection events = host->ApplicationEvents.Connect([&](AppEvent e) { quitting += e == AppEvent::Quitting; });
        EXPECT_EQ(host->Run(), EngineHost::kExitOk);
        EXPECT_EQ(host->Loop().FramesRun(), c.frames);
        EXPECT_EQ(quitting, 1);
    }
}

TEST(EngineHost, InputScriptQuitEndsTheRun) {
    const auto path = std::filesystem::path(CP_TEST_BINARY_DIR) / "host_quit_script.json";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the host reads it.
    std::ofstream(path) << R"({"events": [{"frame": 4, "press": "<Keyboard>/space"}, {"frame": 7, "quit": true}]})";
    EngineHostOptions options = Headless();
    options.inputScript = path;
    // This is only a backstop: if the scripted quit were ignored, the run would still end, but
    // with 100 frames instead of 8.
    options.limits.maxFrames = 100;
    auto host = MakeHost(options);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Run(), EngineHost::kExitOk);
    // Script frames count from zero and the frame that asks to quit is still finished, so a quit
    // at frame 7 gives 8 frames.
    EXPECT_EQ(host->Loop().FramesRun(), 8u);
}

TEST(EngineHost, BrokenInputScriptFailsCreationWithItsReason) {
    const auto path = std::filesystem::path(CP_TEST_BINARY_DIR) / "host_broken_script.json";
    std::ofstream(path) << R"({"events": [{"frame": "soon"}]})";
    EngineHostOptions options = Headless();
    options.inputScript = path;
    std::string error;
    // Calls Create directly because MakeHost would record the expected null as a failure.
    EXPECT_EQ(EngineHost::Create(options, error), nullptr);
    EXPECT_NE(error.find("events[0]"), std::string::npos) << error;
}

TEST(EngineHost, HeadlessScreenshotIsReportedAsNotWritten) {
    EngineHostOptions options = Headless();
    options.limits.maxFrames = 2;
    options.screenshotPath = std::filesystem::path(CP_TEST_BINARY_DIR) / "host_headless_shot.png";
    // A picture left by an earlier run would make the final existence check fail for the wrong
    // reason.
    std::filesystem::remove(options.screenshotPath);
    auto host = MakeHost(options);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Run(), EngineHost::kExitScreenshotFailed);
    EXPECT_FALSE(std::filesystem::exists(options.screenshotPath));
}

TEST(EngineHost, GameHandlersRunAfterTheHostsOwnInTheSamePhase) {
    auto host = MakeHost(Headless());
    ASSERT_NE(host, nullptr);
    scene::GameObject& crate = host->Scene().CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 5, 0});
    auto& body = crate.AddComponent<world::Rigidbody>(host->World());
    float seenY = 0.0f;
    // If this handler ran before the host's physics work, it would see the height from the
    // previous frame, and the comparison with the falling body below would not match.
    Connection after = host->AddPhaseHandler(FramePhase::PhysicsStep, [&] { seenY = crate.GetTransform().Position().y; });
    host->RunFrames(3);
    EXPECT_LT(seenY, 5.0f);
    EXPECT_FLOAT_EQ(seenY, body.Position().y);
}

// Guards two copies of the same data, the shipped file and the table in code, against drifting
// apart. A change to a layer name or mask has to be made in both.
TEST(LayerConfig, ShippedFileMatchesTheBuiltInLayers) {
    const physics::LayerMatrix shipped = LoadLayerConfig(CP_ASSETS_DIR);
    const physics::LayerMatrix builtIn = DefaultLayerMatrix();
    for (int layer = 0; layer < physics::LayerMatrix::kLayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(shipped.Name(layer), builtIn.Name(layer));
        EXPECT_EQ(shipped.CollisionMask(layer), builtIn.CollisionMask(layer));
    }
    EXPECT_FALSE(builtIn.Collides(*builtIn.LayerFromName("Ghost"), *builtIn.LayerFromName("Player")));
    EXPECT_TRUE(builtIn.Collides(*builtIn.LayerFromName("Ghost"), *builtIn.LayerFromName("Ground")));
    // An empty mask means that UI collides with no layer, itself included.
    EXPECT_EQ(builtIn.CollisionMask(*builtIn.LayerFromName("UI")), 0u);
}

TEST(LayerConfig, MissingOrBrokenFileGivesTheBuiltInLayers) {
    const auto root = std::filesystem::path(CP_TEST_BINARY_DIR) / "host_layers";
    std::filesystem::create_directories(root / "config");
    std::ofstream(root / "config" / "layers.json") << R"({"layers": 5})";
    const physics::LayerMatrix builtIn = DefaultLayerMatrix();
    // The first directory holds a layers file whose list is a number, the second was not created
    // by this test. Both must fall back to the built-in table, in which layer 11 is Ghost.
    for (const auto& dir : {root, root / "nowhere"}) {
        SCOPED_TRACE(dir.string());
        const physics::LayerMatrix loaded = LoadLayerConfig(dir);
        EXPECT_EQ(loaded.Name(11), "Ghost");
        EXPECT_EQ(loaded.CollisionMask(11), builtIn.CollisionMask(11));
    }
}

}  // namespace
}  // namespace engine::host
