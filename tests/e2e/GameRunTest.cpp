/*
 * Runs the launcher in this process and checks which scene a run ends in, what it saves, and how
 * closing the window stops it; a last test starts the built binary to check its exit status. Runs
 * within one test share its data folder, so a second run sees the first one's save.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "engine/host/EngineHost.h"
#include "engine/json/DateTime.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "tests/e2e/InProcessGameTest.h"

namespace {

namespace fs = std::filesystem;

class GameRunTest : public e2e::InProcessGameTest {
protected:
    GameRunTest() : InProcessGameTest("data_") {}

    // Runs the game headless for `frames` frames and returns the scene it ended in.
    std::string RunHeadless(std::uint64_t frames) {
        // The game is a local, destroyed on return, so a test may open the store straight after
        // this call.
        app::LaunchOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = dataDir_.string();
        app::GameLauncher::Failure failure;
        auto game = app::GameLauncher::Create(options, failure);
        EXPECT_TRUE(game) << failure.message;
        // A fatal gtest assertion cannot be used in a function that returns a value, hence the
        // plain check; the empty name then fails the caller's comparison.
        if (!game) return {};
        EXPECT_EQ(game->Run(), 0);
        return game->Host().Scene().ActiveSceneName();
    }

    void SetRemoteTutorial(const std::string& type) {
        // The config value is itself JSON held in a string, so its inner quotes are escaped. The
        // type is pasted in as it is and must need no escaping itself.
        std::ofstream(dataDir_ / "remote_config.json")
            << R"({"tutorial_config": "{\"Type\":\")" << type
            << R"(\",\"ModeId\":\"cube\",\"BotCount\":3,\"RoundCount\":1}"})";
    }
};

TEST_F(GameRunTest, FirstHeadlessRunReachesTheMenuAndLeavesItsSaveBehind) {
    EXPECT_EQ(RunHeadless(120), "menu");

    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->HasKey("LastLoginDate"));
    // A JSON string holding the local date-time with its offset.
    const std::string stored = store->GetString("LastLoginDate", "");
    // Guards front() and the size() - 2 below, which would wrap around on a shorter string.
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored.front(), '"');
    EXPECT_TRUE(engine::json::DateTime::TryParseIso(stored.substr(1, stored.size() - 2)).has_value()) << stored;
    EXPECT_TRUE(store->HasKey("Setting_Volume"));
}

TEST_F(GameRunTest, LaterRunsGoToTheMenuWhateverTheTutorialSays) {
    EXPECT_EQ(RunHeadless(120), "menu");
    // Set only after the first run has left its save; with an empty folder the same config leads
    // into the tutorial, as the next test shows.
    SetRemoteTutorial("Simple");
    EXPECT_EQ(RunHeadless(120), "menu");
}

TEST_F(GameRunTest, FirstRunWithASimpleTutorialStartsIt) {
    SetRemoteTutorial("Simple");
    EXPECT_EQ(RunHeadless(120), "tutorial_simple");
    EXPECT_FALSE(OpenStore()->HasKey("LastLoginDate"));
}

TEST_F(GameRunTest, WindowedRunEndsCleanlyWhenTheWindowIsClosed) {
    app::LaunchOptions options;
    options.dataDir = dataDir_.string();
    options.seconds = 30.0;
    app::GameLauncher::Failure failure;
    auto game = app::GameLauncher::Create(options, failure);
    if (!game) GTEST_SKIP() << "no window here: " << failure.message;
    engine::render::Window* window = game->Host().Window();
    ASSERT_NE(window, nullptr);

    int frames = 0;
    auto closer = game->Host().AddPhaseHandler(engine::FramePhase::Tick, [&] {
        // The close event is pushed once, on tick 30, but the count goes on, so the check after
        // the run can see how many ticks followed.
        if (++frames != 30) return;
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = window->WindowId();
        SDL_PushEvent(&close);
    });
    EXPECT_EQ(game->Run(), 0);
    EXPECT_LT(frames, 40) << "the run went on after the window closed";
    EXPECT_EQ(game->Host().Scene().ActiveSceneName(), "menu");
}

TEST(GameBinary, BadCommandLineExitsWithStatusTwo) {
    for (const char* args :
         {"--bogus", "--frames zero", "--frames 3 --seconds 2", "--headless --scene drive_test --car no_such_car",
          "--headless --scene no_such_scene", "--headless --scene ../scenes/menu"}) {
        const std::string command = std::string(CP_GAME_BINARY) + " " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux, exit code 2 arrives as
        // 512. WEXITSTATUS has a meaning only after a normal exit, so that is checked first.
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}

}  // namespace
