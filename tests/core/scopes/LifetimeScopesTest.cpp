/*
 * Tests dependency scopes attached to scene objects: a global one built on request and a scene one
 * built when its root becomes active. The scene scope gathers the active installers on its root
 * and below, lets each register its services, and resolves what it lacks from the global scope.
 * Both are then driven by the same frame loop. Installers and controllers write to one shared log,
 * which shows the order of building, running and disposal.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scopes/BaseEntryPoint.h"
#include "core/scopes/BaseInstaller.h"
#include "core/scopes/GlobalLifetimeScope.h"
#include "core/scopes/IController.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/timers/TimerFactory.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"

namespace core::scopes {
namespace {

using engine::di::Lifetime;
using engine::di::Resolver;
using Log = std::vector<std::string>;

class PhaseController : public IController,
                        public engine::di::IInitializable,
                        public engine::di::IStartable,
                        public engine::di::IFixedTickable,
                        public engine::di::ITickable,
                        public engine::di::ILateTickable,
                        public engine::di::IDisposable {
public:
    PhaseController(std::shared_ptr<Log> log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    void Initialize() override { Note("Initialize"); }
    void Start() override { Note("Start"); }
    void FixedTick() override { Note("FixedTick"); }
    void Tick() override { Note("Tick"); }
    void LateTick() override { Note("LateTick"); }
    void Dispose() override { Note("Dispose"); }

private:
    void Note(const char* call) { log_->push_back(name_ + "." + call); }
    std::shared_ptr<Log> log_;
    std::string name_;
};

// A separate type per number, so that the container keeps the registrations of different
// installers apart.
template <int N>
struct Controller : PhaseController {
    using PhaseController::PhaseController;
};

template <int N>
struct EntryPoint : BaseEntryPoint {
    // Taking the controller as a constructor argument makes the container create it before the
    // entry point, which then passes the phases on to it.
    explicit EntryPoint(std::shared_ptr<Controller<N>> controller) { controllerManager_.AddController(controller); }
};

// Registers one controller and its entry point; notes when its build callback runs.
template <int N>
class TestInstaller : public BaseInstaller {
public:
    TestInstaller(std::shared_ptr<Log> log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    void Inject(engine::di::ContainerBuilder& builder) override {
        // The base call comes first because the ResolveNonLazy override below relies on what the
        // base class sets up on the builder.
        BaseInstaller::Inject(builder);
        log_->push_back(name_ + ".Inject");
        // Log and name are copied into the factory instead of capturing this, so creating the
        // controller does not depend on the installer component still being there.
        builder.Register<Controller<N>>(Lifetime::Singleton, [log = log_, name = name_](Resolver&) {
            return std::make_shared<Controller<N>>(log, name);
        });
        builder.RegisterEntryPoint<EntryPoint<N>, Controller<N>>();
    }
    void ResolveNonLazy(Resolver&) override { log_->push_back(name_ + ".ResolveNonLazy"); }

private:
    std::shared_ptr<Log> log_;
    std::string name_;
};

// The declaration order is needed: loop and scheduler take the clock, and the scene takes the
// registry. The log goes before them on destruction, but controllers still alive then hold their
// own pointer to it.
class ScopesTest : public ::testing::Test {
protected:
    engine::Clock clock;
    engine::FrameLoop loop{clock};
    engine::tasks::TaskScheduler scheduler{clock};
    engine::scene::ComponentRegistry registry;
    engine::scene::SceneManager scene{engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry};
    std::shared_ptr<Log> log = std::make_shared<Log>();

    // The component belongs to the Boot object, so the returned reference is valid only while that
    // object lives. The caller has to call Initialize itself, which leaves room to add installers
    // before the scope is built.
    GlobalLifetimeScope& MakeGlobal() {
        engine::scene::GameObject& boot = scene.CreateObject("Boot");
        return boot.AddComponent<GlobalLifetimeScope>(EngineServices{&loop, &scheduler, nullptr});
    }
    // A scene root holding the scope, with installers on itself and on children; built when
    // activated, as a loaded scene would be.
    engine::scene::GameObject& MakeSceneRoot() {
        engine::scene::GameObject& root = scene.CreateObject("SceneScope");
        // Switched off before any component is added; otherwise the scope could be built while
        // installers are still missing.
        root.SetActive(false);
        return root;
    }
};

TEST_F(ScopesTest, GlobalScopeBuildsOnlyOnInitializeAndProvidesTheTimers) {
    GlobalLifetimeScope& global = MakeGlobal();
    EXPECT_FALSE(global.IsBuilt());
    global.Initialize();
    ASSERT_TRUE(global.IsBuilt());
    // The global scope has to survive scene changes, since scene scopes resolve from it.
    EXPECT_TRUE(global.GetGameObject().IsDontDestroyOnLoad());
    auto factory = global.Container()->Resolve<timers::TimerFactory>();
    timers::TimerHandle timer = factory->Create(0.05f, true);
    int finished = 0;
    engine::Connection onFinish = timer->TimerFinished.Connect([&] { ++finished; });
    timer->Start();
    // One frame of 0.03 s is short of the 0.05 s timer and the second brings it to 0.06 s. No
    // scene scope exists, so the global scope alone keeps timers running.
    loop.RunFrame(0.03f);
    loop.RunFrame(0.03f);
    EXPECT_EQ(finished, 1);
    global.Initialize();
    EXPECT_EQ(global.Container(), global.Container());
}

TEST_F(ScopesTest, SceneScopeCollectsActiveInstallersDepthFirstAndResolvesFromTheGlobalScope) {
    GlobalLifetimeScope& global = MakeGlobal();
    // Added to the global scope but run when a scene scope is built, ahead of that scene's own
    // installers, which is why its note heads the log.
    global.AddSceneInstaller([log = log](engine::di::ContainerBuilder&) { log->push_back("scene base"); });
    global.Initialize();

    engine::scene::GameObject& root = MakeSceneRoot();
    engine::scene::GameObject& first = scene.CreateObject("First", &root);
    engine::scene::GameObject& firstChild = scene.CreateObject("FirstChild", &first);
    engine::scene::GameObject& hidden = scene.CreateObject("Hidden", &root);
    engine::scene::GameObject& second = scene.CreateObject("Second", &root);
    // An inactive object takes its installers out of the scope, which leaves four of the five.
    hidden.SetActive(false);
    root.AddComponent<TestInstaller<1>>(log, "OnRoot");
    first.AddComponent<TestInstaller<2>>(log, "OnFirst");
    firstChild.AddComponent<TestInstaller<3>>(log, "OnFirstChild");
    hidden.AddComponent<TestInstaller<4>>(log, "OnHidden");
    second.AddComponent<TestInstaller<5>>(log, "OnSecond");
    // Added last on purpose of the final activation: by then each installer is in place, and
    // adding order plays no part in the result.
    auto& sceneScope = root.AddComponent<InstallerLifetimeScope>();
    root.SetActive(true);

    ASSERT_TRUE(sceneScope.Container());
    EXPECT_EQ(sceneScope.Installers().size(), 4u);
    // A child comes right after its parent and before the parent's next sibling, so FirstChild
    // precedes Second. Each step finishes for all installers before the next begins: registering,
    // then eager resolving, then initialising the controllers. An eager resolve can therefore use
    // services registered by a later installer.
    EXPECT_EQ(*log, (Log{"scene base", "OnRoot.Inject", "OnFirst.Inject", "OnFirstChild.Inject", "OnSecond.Inject",
                         "OnRoot.ResolveNonLazy", "OnFirst.ResolveNonLazy", "OnFirstChild.ResolveNonLazy",
                         "OnSecond.ResolveNonLazy", "OnRoot.Initialize", "OnFirst.Initialize",
                         "OnFirstChild.Initialize", "OnSecond.Initialize"}));
    // Equal pointers prove that the scene uses the global factory itself and not a second one with
    // timers of its own.
    EXPECT_EQ(sceneScope.Container()->Resolve<timers::TimerFactory>(),
              global.Container()->Resolve<timers::TimerFactory>());
}

TEST_F(ScopesTest, GlobalAndSceneScopesRunPhasesInOrderAndTheSceneDisposesOnDestroy) {
    GlobalLifetimeScope& global = MakeGlobal();
    global.AddInstaller([log = log](engine::di::ContainerBuilder& builder) {
        builder.Register<Controller<9>>(Lifetime::Singleton, [log](Resolver&) {
            return std::make_shared<Controller<9>>(log, "Global");
        });
        // Number 9 keeps the global controller's type different from the scene's Controller<1>.
        builder.RegisterEntryPoint<EntryPoint<9>, Controller<9>>();
    });
    global.Initialize();
    engine::scene::GameObject& root = MakeSceneRoot();
    root.AddComponent<TestInstaller<1>>(log, "Scene");
    root.AddComponent<InstallerLifetimeScope>();
    root.SetActive(true);
    // Both scopes have initialised by now; those notes are dropped so that the log begins with the
    // first frame.
    log->clear();

    loop.RunFrame(0.02f);
    // The loop finishes a phase in both scopes before moving on, with the global scope first.
    // Scene code can thus count on global services having started, and having ticked this frame,
    // before it runs.
    EXPECT_EQ(*log, (Log{"Global.Start", "Scene.Start", "Global.FixedTick", "Scene.FixedTick", "Global.Tick",
                         "Scene.Tick", "Global.LateTick", "Scene.LateTick"}));

    log->clear();
    scene.Destroy(root);
    // Destroy only marks the object; the scope is disposed when the marked objects are flushed,
    // before the next frame.
    scene.FlushDestroyed();
    loop.RunFrame(0.02f);
    // After its disposal the scene scope gets no more calls, while the global one goes on ticking
    // and is not started a second time.
    EXPECT_EQ(*log, (Log{"Scene.Dispose", "Global.FixedTick", "Global.Tick", "Global.LateTick"}));
}

// With no global scope the container has no parent, so it can offer only what its own installers
// registered. That lets a scene be run by itself.
TEST_F(ScopesTest, SceneScopeWithoutAGlobalScopeStillBuilds) {
    engine::scene::GameObject& root = MakeSceneRoot();
    root.AddComponent<TestInstaller<1>>(log, "Alone");
    auto& sceneScope = root.AddComponent<InstallerLifetimeScope>();
    root.SetActive(true);
    ASSERT_TRUE(sceneScope.Container());
    EXPECT_EQ(sceneScope.Container()->Parent(), nullptr);
    EXPECT_NE(sceneScope.Container()->TryResolve<Controller<1>>(), nullptr);
}

}  // namespace
}  // namespace core::scopes
