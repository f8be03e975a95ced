/*
 * Exercises a dependency-injection scope by building real containers and comparing what they do
 * with an expected list of strings. A test fills a ContainerBuilder, moves it into
 * LifetimeScope::Build, then resolves objects or drives the scope by hand or through a FrameLoop.
 * The recorders and async starters of a test append to one shared log, so the order of entries
 * shows the order of calls across objects. Build already runs the initialize steps and writes to
 * that log, which is why many tests clear it before the part they check. Per-frame calls count
 * only once the scope has started.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ResolveError.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine::di {
namespace {

using Log = std::vector<std::string>;

// Records every life-cycle call it receives as "<name>.<call>".
class Recorder : public IInitializable,
                 public IPostInitializable,
                 public IStartable,
                 public IPostStartable,
                 public IFixedTickable,
                 public IPostFixedTickable,
                 public ITickable,
                 public IPostTickable,
                 public ILateTickable,
                 public IPostLateTickable,
                 public IDisposable {
public:
    Recorder(std::shared_ptr<Log> log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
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

protected:
    void Note(const std::string& call) { log_->push_back(name_ + "." + call); }

private:
    std::shared_ptr<Log> log_;
    std::string name_;
};

// Each N makes a distinct type with the same behaviour, so one container can hold several
// recorders and resolve them separately by type.
template <int N>
class RecorderN : public Recorder {
public:
    using Recorder::Recorder;
};

// Fails in both phases it takes part in. Initialize throws without logging, so it leaves no entry,
// while Tick leaves one.
class ThrowingTicker : public ITickable, public IInitializable {
public:
    explicit ThrowingTicker(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void Initialize() override { throw std::runtime_error("broken initialize"); }
    void Tick() override {
        // Logged before the throw, so the test can see that the call arrived even though it
        // failed.
        log_->push_back("Throwing.Tick");
        throw std::runtime_error("broken tick");
    }

private:
    std::shared_ptr<Log> log_;
};

struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Service : IService {
    int Value() const override { return 42; }
};
struct Client {
    explicit Client(std::shared_ptr<IService> s) : service(std::move(s)) {}
    std::shared_ptr<IService> service;
};

std::shared_ptr<Log> MakeLog() { return std::make_shared<Log>(); }

// The lambda copies the shared pointer and the name, so it can outlive the caller while still
// writing to the same log. Each run makes a new object, which means that any sharing seen in the
// tests comes from the container's lifetime rule and not from the factory.
template <typename T>
Factory<T> RecorderFactory(std::shared_ptr<Log> log, std::string name) {
    return [log, name](Resolver&) { return std::make_shared<T>(log, name); };
}

TEST(LifetimeScope, DrivesPhasesInStepOrderAndRegistrationOrder) {
    auto log = MakeLog();
    ContainerBuilder builder;
    builder.RegisterEntryPoint<RecorderN<1>>(RecorderFactory<RecorderN<1>>(log, "A"));
    // B takes the longer route of Register plus AsImplementedInterfaces, while A uses
    // RegisterEntryPoint. Both must be driven alike, in the order they were registered.
    builder.Register<RecorderN<2>>(Lifetime::Singleton, RecorderFactory<RecorderN<2>>(log, "B")).AsImplementedInterfaces();
    auto scope = LifetimeScope::Build(std::move(builder));
    // Both steps run inside Build, and they go phase by phase: B.Initialize comes before
    // A.PostInitialize.
    EXPECT_EQ(*log, (Log{"A.Initialize", "B.Initialize", "A.PostInitialize", "B.PostInitialize"}));

    log->clear();
    // This one call covers two phases, Start and PostStart. Seven calls on the scope therefore
    // give eight phases, or 16 entries for the two recorders.
    scope->Start();
    scope->FixedTick();
    scope->PostFixedTick();
    scope->Tick();
    scope->PostTick();
    scope->LateTick();
    scope->PostLateTick();
    EXPECT_EQ(*log, (Log{"A.Start", "B.Start", "A.PostStart", "B.PostStart", "A.FixedTick", "B.FixedTick",
                         "A.PostFixedTick", "B.PostFixedTick", "A.Tick", "B.Tick", "A.PostTick", "B.PostTick",
                         "A.LateTick", "B.LateTick", "A.PostLateTick", "B.PostLateTick"}));
}

TEST(LifetimeScope, PerFrameCallsWaitForTheStartWhichRunsOnce) {
    auto log = MakeLog();
    ContainerBuilder builder;
    builder.RegisterEntryPoint<RecorderN<1>>(RecorderFactory<RecorderN<1>>(log, "A"));
    auto scope = LifetimeScope::Build(std::move(builder));
    log->clear();
    // Calls made before the start are dropped and not kept for later: the expected log has one
    // A.Tick, from the Tick after Start, and no A.LateTick.
    scope->Tick();
    scope->LateTick();
    scope->Start();
    scope->Start();
    scope->Tick();
    EXPECT_EQ(*log, (Log{"A.Start", "A.PostStart", "A.Tick"}));
}

TEST(LifetimeScope, ScopeBuiltDuringAFrameStartsAtTheNextFrame) {
    auto log = MakeLog();
    Clock clock;
    FrameLoop loop(clock);
    std::shared_ptr<LifetimeScope> scope;
    Connection builder = loop.Add(FramePhase::Tasks, [&] {
        // The handler runs in both frames. Without this guard the second frame would build another
        // scope and log a second initialize.
        if (scope) return;
        ContainerBuilder registrations;
        registrations.RegisterEntryPoint<RecorderN<1>>(RecorderFactory<RecorderN<1>>(log, "A"));
        scope = LifetimeScope::Build(std::move(registrations));
        // Attaching happens in the middle of a frame. The phases still to come in that frame must
        // not reach the new scope, so the first log holds only the entries from Build.
        scope->AttachTo(loop);
    });
    loop.RunFrame(0.02f);
    EXPECT_EQ(*log, (Log{"A.Initialize", "A.PostInitialize"}));
    log->clear();
    loop.RunFrame(0.02f);
    EXPECT_EQ(*log, (Log{"A.Start", "A.PostStart", "A.FixedTick", "A.PostFixedTick", "A.Tick", "A.PostTick",
                         "A.LateTick", "A.PostLateTick"}));
}

TEST(LifetimeScope, PlainRegistrationIsNotDrivenButExposedInterfaceIs) {
    auto log = MakeLog();
    ContainerBuilder builder;
    // The class implements the life-cycle interfaces, but that alone does not get it driven. It
    // has to be exposed under them.
    builder.Register<RecorderN<1>>(Lifetime::Singleton, RecorderFactory<RecorderN<1>>(log, "Plain"));
    // Only ITickable is exposed, so LateTick passes this recorder by. The log is not cleared after
    // Build, so the final check also proves that Initialize was not called.
    builder.Register<RecorderN<2>>(Lifetime::Singleton, RecorderFactory<RecorderN<2>>(log, "TickOnly")).As<ITickable>();
    auto scope = LifetimeScope::Build(std::move(builder));
    scope->Start();
    scope->Tick();
    scope->LateTick();
    EXPECT_EQ(*log, (Log{"TickOnly.Tick"}));
}

TEST(LifetimeScope, OneInstancePerScopeAndSingletonSharedWithChildren) {
    ContainerBuilder root;
    root.Register<Service>(Lifetime::Singleton).As<IService>();
    // The first type is the one to build, and those after it are resolved and passed to its
    // constructor as shared pointers.
    root.Register<Client, IService>(Lifetime::Scoped);
    auto parent = LifetimeScope::Build(std::move(root));
    // An empty builder adds no registrations, so whatever the children resolve comes from the
    // parent's.
    auto childA = parent->CreateChild({});
    auto childB = parent->CreateChild({});

    // The concrete type and its interface are two ways to the same object, not two singletons.
    EXPECT_EQ(parent->Resolve<Service>(), parent->Resolve<IService>());
    EXPECT_EQ(parent->Resolve<IService>(), childA->Resolve<IService>());
    EXPECT_EQ(parent->Resolve<Client>(), parent->Resolve<Client>());
    EXPECT_EQ(childA->Resolve<Client>(), childA->Resolve<Client>());
    // The Scoped registration lives in the parent, but the instance belongs to the scope that
    // asks. Parent, childA and childB thus hold three different clients, while the singleton
    // service is common to the parent and childA.
    EXPECT_NE(childA->Resolve<Client>(), parent->Resolve<Client>());
    EXPECT_NE(childA->Resolve<Client>(), childB->Resolve<Client>());
    EXPECT_EQ(childB->Resolve<Client>()->service->Value(), 42);
}

TEST(LifetimeScope, ChildRegistrationShadowsParentOnlyInTheChild) {
    struct Other : IService {
        int Value() const override { return 7; }
    };
    ContainerBuilder root;
    root.Register<Service>(Lifetime::Singleton).As<IService>();
    auto parent = LifetimeScope::Build(std::move(root));
    ContainerBuilder scene;
    scene.Register<Other>(Lifetime::Singleton).As<IService>();
    // The child's own IService is found before the parent's, giving 7. The parent's lookup is
    // unaffected and still gives 42.
    auto child = parent->CreateChild(std::move(scene));
    EXPECT_EQ(child->Resolve<IService>()->Value(), 7);
    EXPECT_EQ(parent->Resolve<IService>()->Value(), 42);
}

TEST(LifetimeScope, DisposesInReverseCreationOrderAndChildrenFirst) {
    auto log = MakeLog();
    ContainerBuilder root;
    // C asks for B then A while it is being made, so B, A, C finish in that order and C, which
    // depends on both, is disposed before them.
    root.Register<RecorderN<1>>(Lifetime::Singleton, RecorderFactory<RecorderN<1>>(log, "A"));
    root.Register<RecorderN<2>>(Lifetime::Singleton, RecorderFactory<RecorderN<2>>(log, "B"));
    root.Register<RecorderN<5>>(Lifetime::Singleton, [log](Resolver& r) {
        r.Resolve<RecorderN<2>>();
        r.Resolve<RecorderN<1>>();
        return std::make_shared<RecorderN<5>>(log, "C");
    });
    auto parent = LifetimeScope::Build(std::move(root));
    // Singletons are made on first resolve, so this single call sets the creation order B, A, C
    // although they were registered as A, B, C. Reversed, that gives the C, A, B expected below.
    parent->Resolve<RecorderN<5>>();
    ContainerBuilder scene;
    scene.Register<RecorderN<3>>(Lifetime::Singleton, RecorderFactory<RecorderN<3>>(log, "Child"));
    auto child = parent->CreateChild(std::move(scene));
    // The child needs a created instance, since otherwise it would have nothing to dispose and the
    // order could not be seen.
    child->Resolve<RecorderN<3>>();

    log->clear();
    // Only the parent is disposed here, and it takes the child with it. The recorders were
    // registered without interfaces, so disposal does not depend on exposing IDisposable.
    parent->Dispose();
    EXPECT_EQ(*log, (Log{"Child.Dispose", "C.Dispose", "A.Dispose", "B.Dispose"}));
    EXPECT_TRUE(child->IsDisposed());
}

TEST(LifetimeScope, ExistingInstanceIsSharedDrivenButNotDisposed) {
    auto log = MakeLog();
    auto existing = std::make_shared<RecorderN<1>>(log, "Existing");
    ContainerBuilder builder;
    // The container did not make this object, so it hands out the same pointer and ticks it but
    // leaves disposal to the owner. The log is never cleared, so a stray Existing.Dispose would
    // fail the last check.
    builder.RegisterInstance(existing).As<ITickable>();
    auto scope = LifetimeScope::Build(std::move(builder));
    EXPECT_EQ(scope->Resolve<RecorderN<1>>(), existing);
    scope->Start();
    scope->Tick();
    scope->Dispose();
    EXPECT_EQ(*log, (Log{"Existing.Tick"}));
}

TEST(LifetimeScope, ExceptionInOneCallDoesNotStopTheOthers) {
    auto log = MakeLog();
    ContainerBuilder builder;
    builder.RegisterEntryPoint<RecorderN<1>>(RecorderFactory<RecorderN<1>>(log, "A"));
    // Placed between A and B, so that B's entries prove the calls went on after the exception.
    builder.RegisterEntryPoint<ThrowingTicker>([log](Resolver&) { return std::make_shared<ThrowingTicker>(log); });
    builder.RegisterEntryPoint<RecorderN<2>>(RecorderFactory<RecorderN<2>>(log, "B"));
    std::shared_ptr<LifetimeScope> scope;
    // The macro runs its statement in a block of its own, so the scope has to be declared outside
    // to be usable afterwards.
    ASSERT_NO_THROW(scope = LifetimeScope::Build(std::move(builder)));
    EXPECT_EQ((*log)[0], "A.Initialize");
    EXPECT_EQ((*log)[1], "B.Initialize");
    log->clear();
    scope->Start();
    log->clear();
    ASSERT_NO_THROW(scope->Tick());
    // The second round shows that an object which threw once is still called on the next tick.
    ASSERT_NO_THROW(scope->Tick());
    EXPECT_EQ(*log, (Log{"A.Tick", "Throwing.Tick", "B.Tick", "A.Tick", "Throwing.Tick", "B.Tick"}));
}

TEST(LifetimeScope, BuildCallbacksRunBeforeInitializeInOrder) {
    auto log = MakeLog();
    ContainerBuilder builder;
    builder.Register<RecorderN<1>>(Lifetime::Singleton, RecorderFactory<RecorderN<1>>(log, "Lazy"));
    builder.RegisterBuildCallback([log](Resolver& r) {
        log->push_back("callback 1");
        // Creates the recorder during the callback. It is a plain registration, so being resolved
        // adds no life-cycle entry to the log.
        r.Resolve<RecorderN<1>>();
    });
    // A throwing callback must stop neither the callbacks after it nor the build itself, so
    // callback 3 and the entry point still appear.
    builder.RegisterBuildCallback([](Resolver&) { throw std::runtime_error("broken callback"); });
    builder.RegisterBuildCallback([log](Resolver&) { log->push_back("callback 3"); });
    builder.RegisterEntryPoint<RecorderN<2>>(RecorderFactory<RecorderN<2>>(log, "Entry"));
    auto scope = LifetimeScope::Build(std::move(builder));
    EXPECT_EQ(*log, (Log{"callback 1", "callback 3", "Entry.Initialize", "Entry.PostInitialize"}));
}

TEST(LifetimeScope, UnregisteredTypeErrorNamesTheTypeAndTheChain) {
    ContainerBuilder builder;
    builder.Register<Client, IService>(Lifetime::Singleton);
    auto scope = LifetimeScope::Build(std::move(builder));
    try {
        // Client is registered but the IService it needs is not. The failure happens one level
        // down, and the message has to name both the missing type and the one that asked for it.
        scope->Resolve<Client>();
        FAIL() << "expected a ResolveError";
    } catch (const ResolveError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("IService"), std::string::npos) << message;
        EXPECT_NE(message.find("Client"), std::string::npos) << message;
    }
    // TryResolve reports a missing registration with a null pointer where Resolve throws.
    EXPECT_EQ(scope->TryResolve<IService>(), nullptr);
    ContainerBuilder nullInstance;
    // Registering a null pointer does not throw here. The error is expected from the next
    // statement, which builds and resolves.
    nullInstance.RegisterInstance(std::shared_ptr<Service>());
    EXPECT_THROW(LifetimeScope::Build(std::move(nullInstance))->Resolve<Service>(), ResolveError);
    // A failed resolve leaves the scope usable.
    EXPECT_THROW(scope->Resolve<Client>(), ResolveError);
}

// Declared ahead because the two types refer to each other. A shared_ptr member may point to a
// type that is not complete yet.
struct CycleB;
struct CycleA {
    explicit CycleA(std::shared_ptr<CycleB> b) : other(std::move(b)) {}
    std::shared_ptr<CycleB> other;
};
struct CycleB {
    explicit CycleB(std::shared_ptr<CycleA> a) : other(std::move(a)) {}
    std::shared_ptr<CycleA> other;
};

TEST(LifetimeScope, ConstructorInjectionResolvesDependenciesLeftToRight) {
    struct Pair {
        Pair(std::shared_ptr<RecorderN<1>> a, std::shared_ptr<RecorderN<2>> b) : first(std::move(a)), second(std::move(b)) {}
        std::shared_ptr<RecorderN<1>> first;
        std::shared_ptr<RecorderN<2>> second;
    };
    auto log = MakeLog();
    ContainerBuilder builder;
    builder.Register<RecorderN<1>>(Lifetime::Singleton, RecorderFactory<RecorderN<1>>(log, "First"));
    builder.Register<RecorderN<2>>(Lifetime::Singleton, RecorderFactory<RecorderN<2>>(log, "Second"));
    builder.Register<Pair, RecorderN<1>, RecorderN<2>>(Lifetime::Singleton);
    auto scope = LifetimeScope::Build(std::move(builder));
    // Creation is not logged, so the order is read backwards from disposal: Second goes first,
    // hence First was made first. C++ leaves the evaluation order of ordinary function arguments
    // open, so this order is something the container has to ensure.
    scope->Resolve<Pair>();
    scope->Dispose();
    EXPECT_EQ(*log, (Log{"Second.Dispose", "First.Dispose"}));
}

TEST(LifetimeScope, CycleIsAClearError) {
    ContainerBuilder builder;
    builder.Register<CycleA, CycleB>(Lifetime::Singleton);
    builder.Register<CycleB, CycleA>(Lifetime::Singleton);
    auto scope = LifetimeScope::Build(std::move(builder));
    try {
        // CycleA needs CycleB, which needs CycleA again. The container must notice the repeat and
        // throw instead of recursing until the stack runs out.
        scope->Resolve<CycleA>();
        FAIL() << "expected a ResolveError";
    } catch (const ResolveError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("circular"), std::string::npos) << message;
        EXPECT_NE(message.find("CycleA -> "), std::string::npos) << message;
        EXPECT_NE(message.find("CycleB"), std::string::npos) << message;
    }
}

TEST(LifetimeScope, WithInterfacesExposesLifecycleAndListedInterfaces) {
    struct Both : IService, ITickable, IDisposable {
        int ticks = 0;
        bool disposed = false;
        int Value() const override { return ticks; }
        void Tick() override { ++ticks; }
        void Dispose() override { disposed = true; }
    };
    ContainerBuilder builder;
    // ITickable and IDisposable are picked up without being named. IService is not a life-cycle
    // interface, so it has to be listed.
    builder.Register<Both>(Lifetime::Singleton).AsImplementedInterfaces<IService>();
    auto scope = LifetimeScope::Build(std::move(builder));
    auto both = scope->Resolve<Both>();
    scope->Start();
    // With several base classes, the interface parts of one object sit at different addresses. The
    // casts give the address to expect for each interface.
    EXPECT_EQ(scope->Resolve<IService>().get(), static_cast<IService*>(both.get()));
    EXPECT_EQ(scope->Resolve<ITickable>().get(), static_cast<ITickable*>(both.get()));
    scope->Tick();
    scope->Tick();
    EXPECT_EQ(both->Value(), 2);
    scope->Dispose();
    // The local pointer keeps the object alive after the scope is disposed, so the flag can still
    // be read.
    EXPECT_TRUE(both->disposed);
}

TEST(LifetimeScope, ScopedInstanceMadeByChildIsDisposedByTheChild) {
    auto log = MakeLog();
    ContainerBuilder root;
    root.Register<RecorderN<1>>(Lifetime::Scoped, RecorderFactory<RecorderN<1>>(log, "Scoped"));
    auto parent = LifetimeScope::Build(std::move(root));
    auto child = parent->CreateChild({});
    // The registration is the parent's, but the child makes the instance. Disposing the child
    // alone must therefore dispose it and leave the parent running.
    child->Resolve<RecorderN<1>>();
    child->Dispose();
    EXPECT_EQ(*log, (Log{"Scoped.Dispose"}));
    EXPECT_FALSE(parent->IsDisposed());
}

struct AsyncStarter : IAsyncStartable {
    AsyncStarter(tasks::TaskScheduler& s, std::shared_ptr<Log> l, std::string n, bool f)
        : scheduler(s), log(std::move(l)), name(std::move(n)), fail(f) {}
    // A coroutine: the part up to co_await runs first, and the rest runs when the scheduler
    // resumes it. The token is taken by value, so the coroutine keeps its own copy while it is
    // suspended.
    tasks::Task<void> StartAsync(tasks::CancellationToken cancellation) override {
        log->push_back(name + ".begin");
        co_await scheduler.NextFrame(cancellation);
        // Thrown after the wait, so the failure surfaces in the resumed task and not in the call
        // that started it.
        if (fail) throw std::runtime_error("async failure");
        log->push_back(name + ".end");
    }
    tasks::TaskScheduler& scheduler;
    std::shared_ptr<Log> log;
    std::string name;
    bool fail;
};
template <int N>
struct AsyncStarterN : AsyncStarter {
    using AsyncStarter::AsyncStarter;
};

TEST(LifetimeScope, AsyncStartsRunOnTheSchedulerAndAFailureDoesNotStopOthers) {
    auto log = MakeLog();
    Clock clock;
    FrameLoop loop(clock);
    tasks::TaskScheduler scheduler(clock);
    // Never read again, but it must stay alive, because a Connection ends when it is destroyed and
    // the scheduler would then no longer run with the loop.
    Connection tasksPhase = scheduler.ConnectTo(loop);
    ContainerBuilder builder;
    builder.RegisterEntryPoint<AsyncStarterN<1>>(
        [&scheduler, log](Resolver&) { return std::make_shared<AsyncStarterN<1>>(scheduler, log, "A", true); });
    builder.RegisterEntryPoint<AsyncStarterN<2>>(
        [&scheduler, log](Resolver&) { return std::make_shared<AsyncStarterN<2>>(scheduler, log, "B", false); });
    auto scope = LifetimeScope::Build(std::move(builder));
    scope->AttachTo(loop);
    // The scope starts in this frame, and both coroutines get as far as their wait. Later A throws
    // without a further entry, and B still reaches its end.
    loop.RunFrame(0.02f);
    EXPECT_EQ(*log, (Log{"A.begin", "B.begin"}));
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    EXPECT_EQ(*log, (Log{"A.begin", "B.begin", "B.end"}));
}

TEST(LifetimeScope, DisposingTheScopeCancelsItsAsyncStarts) {
    auto log = MakeLog();
    Clock clock;
    FrameLoop loop(clock);
    tasks::TaskScheduler scheduler(clock);
    Connection tasksPhase = scheduler.ConnectTo(loop);
    ContainerBuilder root;
    auto parent = LifetimeScope::Build(std::move(root));
    ContainerBuilder scene;
    scene.RegisterEntryPoint<AsyncStarterN<1>>(
        [&scheduler, log](Resolver&) { return std::make_shared<AsyncStarterN<1>>(scheduler, log, "A", false); });
    auto child = parent->CreateChild(std::move(scene));
    // Started by hand, without attaching the scope to the loop. The coroutine logs A.begin inside
    // this call and is waiting when the next line disposes the scope.
    child->Start();
    child->Dispose();
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    EXPECT_EQ(*log, (Log{"A.begin"}));
    // Cancelling must also take the wait out of the scheduler, not merely suppress the A.end
    // entry.
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

TEST(LifetimeScope, AttachedScopeFollowsTheFrameLoopAndStopsWhenDisposed) {
    auto log = MakeLog();
    Clock clock;
    FrameLoop loop(clock);
    ContainerBuilder builder;
    builder.RegisterEntryPoint<RecorderN<1>>(RecorderFactory<RecorderN<1>>(log, "A"));
    auto scope = LifetimeScope::Build(std::move(builder));
    // Attached before the frame begins, so the start and the per-frame phases all fall into the
    // first frame.
    scope->AttachTo(loop);
    log->clear();
    loop.RunFrame(0.02f);
    EXPECT_EQ(*log, (Log{"A.Start", "A.PostStart", "A.FixedTick", "A.PostFixedTick", "A.Tick", "A.PostTick",
                         "A.LateTick", "A.PostLateTick"}));
    scope->Dispose();
    // Cleared after Dispose, which may log on its own account. What is left to check is the frame
    // alone.
    log->clear();
    loop.RunFrame(0.02f);
    EXPECT_TRUE(log->empty());
}

}  // namespace
}  // namespace engine::di
