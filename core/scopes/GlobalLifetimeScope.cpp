/*
 * Builds the run's dependency container and hooks it to the frame loop. Initialize fills a builder
 * through Configure, builds the container from it, then attaches the container to the loop and
 * connects the timer tick. Installers, the popup config and the engine services are read during
 * that call, so they have to be set before it.
 */
#include "core/scopes/GlobalLifetimeScope.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "core/menuservices/InterstitialPopupModel.h"
#include "core/timers/TimerController.h"
#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"

namespace core::scopes {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// Shares an object the scope does not own.
template <typename T>
std::shared_ptr<T> Borrowed(T* object) {
    // Aliases an empty owner: the pointer is usable, but its use count is 0 and nothing is ever
    // deleted through it, so the object has to outlive every copy.
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

}  // namespace

void GlobalLifetimeScope::Initialize() {
    if (container_) {
        spdlog::warn("GlobalLifetimeScope on {} is already built", GetGameObject().Path());
        return;
    }
    Scene().DontDestroyOnLoad(GetGameObject());
    engine::di::ContainerBuilder builder;
    Configure(builder);
    container_ = engine::di::LifetimeScope::Build(std::move(builder));
    if (engine_.loop) {
        container_->AttachTo(*engine_.loop);
        // ConnectTimers dereferences both the loop and the container, so it runs only in this
        // branch and after the build.
        ConnectTimers();
    } else {
        spdlog::error("GlobalLifetimeScope on {} has no frame loop: its life-cycle calls are not driven",
                      GetGameObject().Path());
    }
}

void GlobalLifetimeScope::Configure(engine::di::ContainerBuilder& builder) {
    builder.RegisterBuildCallback(&GlobalLifetimeScope::ResolveNonLazy);

    std::shared_ptr<engine::Clock> clock = engine_.clock;
    // A configured clock wins, then the loop's own, then a fresh one, so a Clock is registered
    // even without an engine.
    if (!clock && engine_.loop) clock = Borrowed(&engine_.loop->GetClock());
    if (!clock) clock = std::make_shared<engine::Clock>();
    builder.RegisterInstance(clock);
    if (engine_.loop) builder.RegisterInstance(Borrowed(engine_.loop));
    if (engine_.scheduler) builder.RegisterInstance(Borrowed(engine_.scheduler));
    builder.RegisterInstance(Borrowed(&Scene()));

    builder.Register<timers::TimerModel>(Lifetime::Singleton);
    builder.Register<timers::TimerFactory, timers::TimerModel>(Lifetime::Singleton);
    builder.Register<timers::TimerController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<timers::TimerController>(r.Resolve<timers::TimerModel>(), r.Resolve<engine::Clock>());
    }).AsImplementedInterfaces();

    builder
        .Register<menuservices::InterstitialPopupModel, timers::TimerFactory,
                  const menuservices::InterstitialPopupsConfig>(Lifetime::Singleton)
        .AsImplementedInterfaces();

    for (const Installer& installer : installers_) installer(builder);

    // Registers the pointer held now; a later SetPopupsConfig does not change this registration.
    builder.RegisterInstance(popupsConfig_);
}

void GlobalLifetimeScope::ResolveNonLazy(Resolver& resolver) {
    // The controllers nothing else asks for, in this order; creating each loads the state
    // it guards.
    resolver.Resolve<timers::TimerController>();
}

void GlobalLifetimeScope::ConnectTimers() {
    // Held weakly, so the loop's callback does not keep the controller alive past the container.
    std::weak_ptr<timers::TimerController> weakController = container_->Resolve<timers::TimerController>();
    timerTick_ = engine_.loop->Add(engine::FramePhase::Timers, [weakController] {
        std::shared_ptr<timers::TimerController> controller = weakController.lock();
        if (!controller) return;
        // A std::exception from Tick stops here instead of reaching the frame loop; the connection
        // stays, so the next frame ticks again.
        try {
            controller->Tick();
        } catch (const std::exception& e) {
            spdlog::error("Tick of core::timers::TimerController failed: {}", e.what());
        }
    });
}

void GlobalLifetimeScope::OnDestroy() {
    // Disconnected first, so the timer tick is gone before the container is disposed. The
    // container is null here when Initialize never ran.
    timerTick_.Disconnect();
    if (container_) container_->Dispose();
    container_.reset();
}

}  // namespace core::scopes
