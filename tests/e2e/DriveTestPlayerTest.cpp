/*
 * Starts the drive test scene headless with a small input script written on the spot, then steps
 * it in two stretches of 120 and 60 frames. After the first it checks the throttle and where the
 * camera stands relative to the car; after the second, the zoom and that the car has moved on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/DriveTestPlayer.h"
#include "app/GameLauncher.h"
#include "engine/host/EngineHost.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "gameplay/camera/OrbitCamera.h"
#include "gameplay/camera/OrbitCameraController.h"
#include "gameplay/input/InputProviderModel.h"

namespace {

namespace fs = std::filesystem;

// The drive test driven through the action map, behind the match's orbit camera.
TEST(DriveTestPlayer, TheActionMapDrivesTheCarAndTheOrbitCameraFollowsFromBehind) {
    // The key press has no release, so the throttle stays down through both stretches. The scroll
    // at frame 150 falls in the second one, which runs from 120 to 180.
    const fs::path script = fs::path(CP_TEST_BINARY_DIR) / "drive_test_player_input.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launcher is given its path.
    std::ofstream(script) << R"({"events": [{"frame": 5, "press": "<Keyboard>/w"},
                                            {"frame": 150, "set": "<Mouse>/scroll/y", "value": -1}]})";
    app::LaunchOptions options;
    options.headless = true;
    options.scene = app::GameLauncher::kDriveTestScene;
    options.inputScript = script.string();
    app::GameLauncher::Failure failure;
    auto game = app::GameLauncher::Create(options, failure);
    ASSERT_TRUE(game) << failure.message;
    app::DriveTestPlayer* player = game->DriveTestSession();
    ASSERT_NE(player, nullptr);

    game->Host().RunFrames(120);
    EXPECT_FLOAT_EQ(player->Input().AccelerationInput(), 1.0f);
    engine::scene::GameObject* rig = player->CameraRig().Get();
    engine::scene::GameObject* anchor = player->CameraAnchor().Get();
    ASSERT_TRUE(rig && anchor);
    const auto* orbit = rig->GetComponent<gameplay::camera::OrbitCamera>();
    ASSERT_NE(orbit, nullptr);
    const engine::Vec3 carForward = anchor->GetTransform().Forward();
    const engine::Vec3 toCamera = rig->GetTransform().Position() - anchor->GetTransform().Position();
    // The dot product is the camera's offset along the car's forward axis; a negative value means
    // behind.
    EXPECT_LT(engine::Dot(toCamera, carForward), -4.0f) << "behind the car";
    EXPECT_GT(toCamera.y, 0.5f) << "above it";
    EXPECT_LT(toCamera.Length(), orbit->Settings().Distance + orbit->Settings().FocusRadius + 0.5f);
    // Kept now because the next stretch moves the car and the last check compares against it.
    const float driven = engine::Distance(anchor->GetTransform().Position(), {0.0f, 0.0f, 0.0f});

    // One wheel notch away from the player zooms out.
    game->Host().RunFrames(60);
    EXPECT_GT(player->Camera().TargetZoom(), 1.0f);
    EXPECT_GT(orbit->DistanceMultiplier(), 1.0f);
    EXPECT_GT(engine::Distance(anchor->GetTransform().Position(), {0.0f, 0.0f, 0.0f}), driven) << "still driving";
}

}  // namespace
