#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameLauncher.h"
#include "engine/di/LifetimeScope.h"
#include "engine/host/EngineHost.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"

namespace e2e {

// The whole game run in this process and stepped frame by frame, on a data folder of its
// own per test (emptied before it), as a player would drive it.
class InProcessGameTest : public ::testing::Test {
protected:
    // `folderPrefix` and the test's name make the data folder's name.
    explicit InProcessGameTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override;
    void TearDown() override { game_.reset(); }

    // The local ad network's script (JSON) for the next launch.
    void WriteAdScript(std::string_view json) const;

    // Starts the game on the data folder into game_; why it could not start (empty when
    // it did).
    std::string LaunchGame(app::LaunchOptions options);
    engine::host::EngineHost& Host() { return game_->Host(); }

    // Frames until `done` or the limit; true when it came.
    template <typename F>
    bool RunUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Host().RunFrames(1);
        }
        return done();
    }

    // The container of the scene's "SceneScope" object, or null.
    std::shared_ptr<engine::di::LifetimeScope> SceneScope();
    // The canvas of the scene object `objectName`, or null.
    engine::ui::Canvas* CanvasOf(std::string_view objectName);
    // A driver on the active canvas with that layout, or null.
    std::unique_ptr<engine::ui::UiDriver> DriverForLayout(std::string_view layout);
    std::unique_ptr<engine::store::PreferenceStore> OpenStore() const;

    std::filesystem::path dataDir_;
    std::unique_ptr<app::GameLauncher> game_;

private:
    std::string folderPrefix_;
};

}  // namespace e2e
