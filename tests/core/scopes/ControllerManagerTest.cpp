/*
 * Tests how ControllerManager passes lifecycle calls on to controllers, alone and inside entry
 * points built by a container. Controllers write their name and the phase to a shared log, and
 * each test compares that log with the exact sequence it expects. The synchronous tests cover
 * order, duplicates, sharing and exceptions. The asynchronous ones drive coroutines frame by frame
 * to see when a joint start counts as complete.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scopes/BaseEntryPoint.h"
#include "core/scopes/ControllerManager.h"
#include "core/scopes/IController.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/tasks/TaskScheduler.h"

namespace core::scopes {
namespace {

using engine::di::Lifetime;
using engine::di::Resolver;
using Log = std::vector<std::string>;

// Implements each phase used in these tests, so a phase that is not forwarded, or is forwarded in
// the wrong place, shows up as a gap or swap in the log.
class AllPhasesController : public IController,
                            public engine::di::IInitializable,
                            public engine::di::IPostInitializable,
                            public engine::di::IStartable,
                            public engine::di::IPostStartable,
                            public engine::di::IFixedTickable,
                            public engine::di::IPostFixedTickable,
                            public engine::di::ITickable,
                            public engine::di::IPostTickable,
                            public engine::di::ILateTickable,
                            public engine::di::IPostLateTickable,
                            public engine::di::IDisposable {
public:
    AllPhasesController(std::shared_ptr<Log> log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    void Initialize() override { Note("Initialize"); }
    void PostInitialize() override { Note("PostInitialize"); }
    void Start() override { Note("Start"); }
    void PostStart() override { Note("PostStart"); }
    void FixedTick() override { Note("FixedTick"); }
    void PostFixedTick() override { Note("PostFixedTick"); }
    void Tick() override { Note("Tick"); }
    void PostTick() override { Note("PostTick"); }
    void LateTick() override { Note("LateTick"); }
    void PostLateTick() override { Note("PostLateTick"); }
    void Dispose() override { Note("Dispose"); }

private:
    // Entries read like "A.Tick". The log is shared by pointer, so a note made during a late
    // disposal still has somewhere to go.
    void Note(const char* call) { log_->push_back(name_ + "." + call); }
    std::shared_ptr<Log> log_;
    std::string name_;
};

// Has two phases and nothing else, to show that a controller is called only for the interfaces it
// implements.
class TickAndLateController : public IController, public engine::di::ITickable, public engine::di::ILateTickable {
public:
    TickAndLateController(std::shared_ptr<Log> log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    void Tick() override { log_->push_back(name_ + ".Tick"); }
    void LateTick() override { log_->push_back(name_ + ".LateTick"); }

private:
    std::shared_ptr<Log> log_;
    std::string name_;
};

class ThrowingTickController : public IController, public engine::di::ITickable {
public:
    explicit ThrowingTickController(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void Tick() override {
        // Logged before the throw, so the log proves that the controller was reached and not
        // skipped.
        log_->push_back("Throwing.Tick");
        throw std::runtime_error("broken controller");
    }

private:
    std::shared_ptr<Log> log_;
};

// The container finds registrations by type, so each number gives a separate type with the same
// behaviour and lets several of them live in one scope.
template <int N>
struct Named : AllPhasesController {
    using AllPhasesController::AllPhasesController;
};

// A feature's entry point: receives its controllers and adds them in a fixed order.
class TwoControllerEntryPoint : public BaseEntryPoint {
public:
    TwoControllerEntryPoint(std::shared_ptr<Named<1>> first, std::shared_ptr<Named<2>> second) {
        // The order of these calls sets the order within each phase, whatever the order of
        // registration in the container.
        controllerManager_.AddController(first).AddController(second);
    }
};

TEST(ControllerManager, EntryPointForwardsEveryCallInTheOrderAdded) {
    auto log = std::make_shared<Log>();
    engine::di::ContainerBuilder builder;
    // The factory captures the log pointer by value, so it stays valid however late the container
    // creates the object.
    builder.Register<Named<1>>(Lifetime::Singleton, [log](Resolver&) { return std::make_shared<Named<1>>(log, "A"); });
    builder.Register<Named<2>>(Lifetime::Singleton, [log](Resolver&) { return std::make_shared<Named<2>>(log, "B"); });
    builder.RegisterEntryPoint<TwoControllerEntryPoint, Named<1>, Named<2>>();
    auto scope = engine::di::LifetimeScope::Build(std::move(builder));
    scope->Start();
    scope->FixedTick();
    scope->PostFixedTick();
    scope->Tick();
    scope->PostTick();
    scope->LateTick();
    scope->PostLateTick();
    scope->Dispose();
    // Each phase runs A before B and finishes for both before the next phase begins. Disposal
    // alone is reversed, B before A, so a controller may still use one added before it while it
    // shuts down.
    EXPECT_EQ(*log, (Log{"A.Initialize", "B.Initialize", "A.PostInitialize", "B.PostInitialize", "A.Start",
                         "B.Start", "A.PostStart", "B.PostStart", "A.FixedTick", "B.FixedTick", "A.PostFixedTick",
                         "B.PostFixedTick", "A.Tick", "B.Tick", "A.PostTick", "B.PostTick", "A.LateTick",
                         "B.LateTick", "A.PostLateTick", "B.PostLateTick", "B.Dispose", "A.Dispose"}));
}

TEST(ControllerManager, ControllerInTwoPhasesIsCalledInBothAndAddedOnce) {
    auto log = std::make_shared<Log>();
    auto first = std::make_shared<TickAndLateController>(log, "First");
    auto second = std::make_shared<TickAndLateController>(log, "Second");
    ControllerManager manager;
    // The second add of first is ignored: the count stays at 2 and its place stays ahead of
    // second.
    manager.AddController(first).AddController(second).AddController(first);
    EXPECT_EQ(manager.ControllerCount(), 2u);
    manager.Tick();
    manager.LateTick();
    // Neither controller implements this phase, so the call has to pass without adding to the log.
    manager.Initialize();
    EXPECT_EQ(*log, (Log{"First.Tick", "Second.Tick", "First.LateTick", "Second.LateTick"}));
}

// One scoped instance is handed to two entry points. Each manager ticks it, so a single scope tick
// logs it twice, but it must be disposed only once although both managers hold it.
TEST(ControllerManager, ControllerInTwoEntryPointsIsDrivenByBothAndDisposedOnce) {
    struct EntryOne : BaseEntryPoint {
        explicit EntryOne(std::shared_ptr<Named<1>> shared) { controllerManager_.AddController(shared); }
    };
    struct EntryTwo : BaseEntryPoint {
        explicit EntryTwo(std::shared_ptr<Named<1>> shared) { controllerManager_.AddController(shared); }
    };
    auto log = std::make_shared<Log>();
    engine::di::ContainerBuilder builder;
    builder.Register<Named<1>>(Lifetime::Scoped, [log](Resolver&) { return std::make_shared<Named<1>>(log, "Shared"); });
    builder.RegisterEntryPoint<EntryOne, Named<1>>();
    builder.RegisterEntryPoint<EntryTwo, Named<1>>();
    auto scope = engine::di::LifetimeScope::Build(std::move(builder));
    // Notes from building the scope, and after the next clear those from starting it, are dropped
    // so that only ticking and disposal are compared.
    log->clear();
    scope->Start();
    log->clear();
    scope->Tick();
    scope->Dispose();
    EXPECT_EQ(*log, (Log{"Shared.Tick", "Shared.Tick", "Shared.Dispose"}));
}

// Within one entry point, an exception skips the controllers added after the failing one for that
// call only. A runs, the broken one throws and B gets no tick, while C in the other entry point
// does. The next tick tries the broken controller again, and the PostTick reaches B as usual.
TEST(ControllerManager, ThrowStopsThePhaseForLaterControllersOnlyUntilTheNextCall) {
    struct Entry : BaseEntryPoint {
        Entry(std::shared_ptr<Named<1>> a, std::shared_ptr<ThrowingTickController> broken, std::shared_ptr<Named<2>> b) {
            controllerManager_.AddController(a).AddController(broken).AddController(b);
        }
    };
    struct Other : BaseEntryPoint {
        explicit Other(std::shared_ptr<Named<3>> c) { controllerManager_.AddController(c); }
    };
    auto log = std::make_shared<Log>();
    engine::di::ContainerBuilder builder;
    builder.Register<Named<1>>(Lifetime::Singleton, [log](Resolver&) { return std::make_shared<Named<1>>(log, "A"); });
    builder.Register<ThrowingTickController>(
        Lifetime::Singleton, [log](Resolver&) { return std::make_shared<ThrowingTickController>(log); });
    builder.Register<Named<2>>(Lifetime::Singleton, [log](Resolver&) { return std::make_shared<Named<2>>(log, "B"); });
    builder.Register<Named<3>>(Lifetime::Singleton, [log](Resolver&) { return std::make_shared<Named<3>>(log, "C"); });
    builder.RegisterEntryPoint<Entry, Named<1>, ThrowingTickController, Named<2>>();
    builder.RegisterEntryPoint<Other, Named<3>>();
    auto scope = engine::di::LifetimeScope::Build(std::move(builder));
    scope->Start();
    log->clear();
    // The exception has to stop inside the scope; if it came out here, one broken controller would
    // end the whole frame.
    ASSERT_NO_THROW(scope->Tick());
    ASSERT_NO_THROW(scope->Tick());
    scope->PostTick();
    EXPECT_EQ(*log, (Log{"A.Tick", "Throwing.Tick", "C.Tick", "A.Tick", "Throwing.Tick", "C.Tick", "A.PostTick",
                         "B.PostTick", "C.PostTick"}));
}

// Waits for a chosen number of frames and then ends or throws, which lets a test decide which of
// several starts finishes first. The scheduler is held by reference and must outlive the running
// task.
class AsyncController : public IController, public engine::di::IAsyncStartable {
public:
    AsyncController(engine::tasks::TaskScheduler& scheduler, std::shared_ptr<Log> log, std::string name, int frames,
                    bool fail)
        : scheduler_(scheduler), log_(std::move(log)), name_(std::move(name)), frames_(frames), fail_(fail) {}
    engine::tasks::Task<void> StartAsync(engine::tasks::CancellationToken cancellation) override {
        log_->push_back(name_ + ".begin");
        // With zero frames the loop never suspends. Otherwise everything before it runs at once,
        // and the rest follows when the scheduler resumes the task.
        for (int i = 0; i < frames_; ++i) co_await scheduler_.NextFrame(cancellation);
        if (fail_) throw std::runtime_error("start failed");
        log_->push_back(name_ + ".end");
    }

private:
    engine::tasks::TaskScheduler& scheduler_;
    std::shared_ptr<Log> log_;
    std::string name_;
    int frames_;
    bool fail_;
};

// Turns the outcome of the joint start into a log line, so success and failure can be compared in
// the same way. The manager is a reference inside a coroutine and has to stay alive until the task
// ends; the log pointer is copied into the coroutine and keeps itself alive.
engine::tasks::Task<void> AwaitManager(ControllerManager& manager, std::shared_ptr<Log> log) {
    try {
        co_await manager.StartAsync({});
        log->push_back("all started");
    } catch (const std::exception& e) {
        log->push_back(std::string("failed: ") + e.what());
    }
}

struct AsyncCase {
    bool secondFails;
    Log expected;
};

class ControllerManagerAsync : public ::testing::TestWithParam<AsyncCase> {};

TEST_P(ControllerManagerAsync, StartsAllWithoutWaitingAndCompletesWhenAllHave) {
    engine::Clock clock;
    engine::FrameLoop loop(clock);
    engine::tasks::TaskScheduler scheduler(clock);
    // Links waiting tasks to the frame loop and is kept for the length of the test, so that
    // RunFrame can resume them.
    engine::Connection tasksPhase = scheduler.ConnectTo(loop);
    auto log = std::make_shared<Log>();
    ControllerManager manager;
    manager.AddController(std::make_shared<AsyncController>(scheduler, log, "A", 2, false));
    manager.AddController(std::make_shared<AsyncController>(scheduler, log, "B", 1, GetParam().secondFails));
    scheduler.Start(AwaitManager(manager, log));
    // No frame has run yet, so B has begun while A is still waiting: the starts overlap and do not
    // queue behind each other.
    EXPECT_EQ(*log, (Log{"A.begin", "B.begin"}));
    // A needs two frames and B one; four leave room for the awaiting task to finish as well.
    for (int i = 0; i < 4; ++i) loop.RunFrame(0.02f);
    EXPECT_EQ(*log, GetParam().expected);
}

// In the first case B ends after one frame and A after two, and only then is the joint start
// complete. In the second B fails after one frame, yet A still runs to its end before the error is
// passed on, so no start is left running behind a reported failure.
INSTANTIATE_TEST_SUITE_P(Outcomes, ControllerManagerAsync,
                         ::testing::Values(AsyncCase{false, {"A.begin", "B.begin", "B.end", "A.end", "all started"}},
                                           AsyncCase{true, {"A.begin", "B.begin", "A.end", "failed: start failed"}}));

}  // namespace
}  // namespace core::scopes
