/*
 * Supplies boot tests with a complete engine that runs without real time: a manual wall clock, a
 * frame loop, a task scheduler, a component registry and a scene manager. A test constructs the
 * harness on an assets folder, calls Start with its options, and then advances frames until boot
 * has progressed far enough. Scenes can contain ScriptedService components, whose delay simulates
 * slow services or ones that do not become ready.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/boot/Boot.h"
#include "core/boot/GameBootstrap.h"
#include "core/boot/IServiceInitializer.h"
#include "core/scopes/GlobalLifetimeScope.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/WallClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"

namespace boottest {

// A service that reports ready once the run has lasted `readySeconds` of unscaled time;
// never when negative.
class ScriptedService : public engine::scene::Component, public core::boot::IServiceInitializer {
public:
    ScriptedService(const engine::Clock& clock, double readySeconds) : clock_(clock), readySeconds_(readySeconds) {}
    bool IsInitialized() const override {
        // Time alone is not enough: a service that boot forgot to initialize stays unready, so the
        // omission shows up as a boot that does not finish.
        return initializeCalls > 0 && readySeconds_ >= 0.0 && clock_.UnscaledTime() >= readySeconds_;
    }
    void Initialize() override { ++initializeCalls; }
    // A count rather than a flag, so a test can also detect a repeated Initialize.
    int initializeCalls = 0;

private:
    const engine::Clock& clock_;
    double readySeconds_;
};

// One run of the game on a simulated clock: the engine pieces, the bootstrap and frames of
// 0.1 s. The bootstrap outlives the scene, whose objects use what it made.
class BootHarness {
public:
    // The registry is used here before the body runs, which works because it is declared ahead of
    // scene_.
    explicit BootHarness(std::filesystem::path assetsRoot)
        : scene_(std::make_unique<engine::scene::SceneManager>(engine::scene::AssetPaths{std::move(assetsRoot)},
                                                               registry)) {
        wall->Set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9});
        sceneLoop_ = engine::scene::ConnectSceneToLoop(*scene_, loop);
        tasks_ = scheduler.ConnectTo(loop);
        registry.Register(
            "ScriptedService",
            [this](engine::scene::GameObject& owner, const nlohmann::json& fields) -> engine::scene::Component& {
                // Without a "readySeconds" field the delay is 0, so the service is ready as soon
                // as it has been initialized.
                return owner.AddComponent<ScriptedService>(clock, fields.value("readySeconds", 0.0));
            });
    }
    // Destroys the scene before any member goes, so its objects can still use the bootstrap, clock
    // and loop while they are torn down.
    ~BootHarness() { scene_.reset(); }

    void Start(core::boot::GameBootstrapOptions options) {
        // The bootstrap receives plain pointers to the harness's own members, so the harness must
        // stay in place while it exists.
        bootstrap = std::make_unique<core::boot::GameBootstrap>(
            core::boot::EngineParts{scene_.get(), &loop, &clock, &scheduler, &registry, nullptr, nullptr},
            std::move(options));
        bootstrap->StartFromBootScene();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) loop.RunFrame(0.1f);
    }
    // Runs until the active scene is no longer "boot" (or the frame limit).
    int RunUntilLeftBoot(int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            loop.RunFrame(0.1f);
            // An empty name means no scene is active yet, and a pending load means the change is
            // still under way; neither counts as having left boot.
            if (!scene_->ActiveSceneName().empty() && scene_->ActiveSceneName() != "boot" &&
                !scene_->HasPendingLoad()) {
                // Counts frames from one: leaving during the twelfth frame returns 12, about 1.2 s
                // of simulated time. The default limit of 400 frames is about 40 s.
                return i + 1;
            }
        }
        return -1;
    }

    engine::scene::SceneManager& Scene() { return *scene_; }
    core::scopes::GlobalLifetimeScope* Global() const {
        // Searches the root objects in order and returns the first match, or null when the current
        // scene has none.
        for (engine::scene::GameObject* root : scene_->RootObjects()) {
            if (auto* g = root->GetComponentInChildren<core::scopes::GlobalLifetimeScope>(true)) return g;
        }
        return nullptr;
    }
    core::boot::Boot* FindBoot() const {
        for (engine::scene::GameObject* root : scene_->RootObjects()) {
            if (auto* b = root->GetComponentInChildren<core::boot::Boot>(true)) return b;
        }
        return nullptr;
    }

    // The order of these members matters: the clock is built from wall, and the loop and scheduler
    // from the clock.
    std::shared_ptr<engine::ManualWallClock> wall = std::make_shared<engine::ManualWallClock>();
    engine::Clock clock{wall};
    engine::FrameLoop loop{clock};
    engine::tasks::TaskScheduler scheduler{clock};
    engine::scene::ComponentRegistry registry;
    std::unique_ptr<core::boot::GameBootstrap> bootstrap;

private:
    std::unique_ptr<engine::scene::SceneManager> scene_;
    engine::ConnectionList sceneLoop_;
    engine::Connection tasks_;
};

}  // namespace boottest
