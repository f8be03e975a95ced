#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "core/currency/CurrencyModel.h"
#include "core/participants/PlayersModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/state/MatchStateModel.h"
#include "engine/host/EngineHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

class MatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = fs::path(CP_TEST_BINARY_DIR) /
                   ("match_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
    }

    std::unique_ptr<app::GameLauncher> Launch(const std::string& script) {
        app::LaunchOptions options;
        options.headless = true;
        options.scene = "practice_arena";
        options.dataDir = dataDir_.string();
        options.seed = 7;
        if (!script.empty()) options.inputScript = (fs::path(CP_ASSETS_DIR) / "input" / "scripts" / script).string();
        app::GameLauncher::Failure failure;
        auto game = app::GameLauncher::Create(options, failure);
        EXPECT_TRUE(game) << failure.message;
        return game;
    }

    static std::shared_ptr<engine::di::LifetimeScope> SceneScope(app::GameLauncher& game) {
        engine::scene::GameObject* object = game.Host().Scene().Find("SceneScope");
        if (object == nullptr) return nullptr;
        auto* scope = object->GetComponent<core::scopes::InstallerLifetimeScope>();
        return scope != nullptr ? scope->Container() : nullptr;
    }

    fs::path dataDir_;
};

TEST_F(MatchRunTest, Trace) {
    auto game = Launch("practice_arena_win.json");
    ASSERT_TRUE(game);
    for (int i = 0; i < 60; ++i) {
        game->Host().RunFrames(15);
        auto scope = SceneScope(*game);
        if (!scope) continue;
        auto players = scope->TryResolve<core::participants::PlayersModel>();
        auto state = scope->TryResolve<core::state::MatchStateModel>();
        if (!players || !players->Player()) continue;
        engine::scene::GameObject* car = players->Player()->EntityView().Get();
        const auto p = car ? car->GetTransform().Position() : engine::Vec3{};
        std::printf("frame %d state %d pos %.2f %.2f %.2f layer %d alive %d\n", (i + 1) * 15, static_cast<int>(state->State()),
                    p.x, p.y, p.z, car ? car->Layer() : -1, players->Player()->IsAlive());
    }
}

}  // namespace
