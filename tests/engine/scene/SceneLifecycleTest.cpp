/*
 * Pins down when component hooks run and in what order, mainly by comparing the entries that
 * Recorder components append to the shared log. Tests build objects in code or from a scene file,
 * run frames, and check the log, the update counters and the handles; some also hook into a loop
 * phase to act in mid-frame. Active objects wake at once, Start waits for the frame, and
 * destruction and scene loads wait for a frame boundary, so where RunFrame or log.clear() stands
 * decides what the log should hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneFixture.h"

namespace engine::scene::testing {
namespace {

using Log = std::vector<std::string>;

// A missing entry fails the test but does not stop it: the result is then the log's size, a
// position past every real entry.
std::size_t IndexOf(const Log& log, const std::string& entry) {
    const auto it = std::find(log.begin(), log.end(), entry);
    EXPECT_NE(it, log.end()) << entry << " missing";
    return static_cast<std::size_t>(it - log.begin());
}

class SceneLifecycle : public SceneFixture {};

TEST_F(SceneLifecycle, LoadWakesInHierarchyOrderAndStartsBeforeTheFirstUpdate) {
    WriteScene("Arena", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}],
         "children": [{"name": "A1", "components": [{"type": "Recorder"}]}]},
        {"name": "B", "components": [{"type": "Recorder"}]}]})");
    scene->LoadScene("Arena");
    // LoadScene only queues the request; nothing wakes until the frame runs.
    EXPECT_TRUE(log.empty());
    RunFrame();
    // Three objects with Awake, OnEnable and Start each make nine entries. Each object finishes
    // its Awake and OnEnable pair before the next one begins, with a child ahead of its parent's
    // next sibling.
    const Log firstFrameStart(log.begin(), log.begin() + 9);
    EXPECT_EQ(firstFrameStart, (Log{"Awake:A", "OnEnable:A", "Awake:A1", "OnEnable:A1", "Awake:B", "OnEnable:B",
                                    "Start:A", "Start:A1", "Start:B"}));
    EXPECT_EQ(scene->ActiveSceneName(), "Arena");
    // Every Start came before any update of the frame.
    EXPECT_LT(IndexOf(log, "Start:B"), IndexOf(log, "Update:A"));
    EXPECT_LT(IndexOf(log, "Update:B"), IndexOf(log, "LateUpdate:A"));
}

TEST_F(SceneLifecycle, StartRunsBeforeTheFirstFixedUpdateToo) {
    GameObject& object = scene->CreateObject("Car");
    object.AddComponent<Recorder>(&log);
    // A step of 0.02 s is long enough for one fixed update, which the shorter frame of the
    // fixture's RunFrame would not guarantee on the first call.
    loop.RunFrame(0.02f);
    EXPECT_EQ(log, (Log{"Awake:Car", "OnEnable:Car", "Start:Car", "FixedUpdate:Car", "Update:Car", "LateUpdate:Car"}));
}

TEST_F(SceneLifecycle, LoadAppliesAtTheNextFrameBoundaryAndKeepsDontDestroyOnLoadTrees) {
    WriteScene("Menu", R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Recorder"}]},
                                       {"name": "Services", "children": [{"name": "Audio", "components": [{"type": "Recorder"}]}]}]})");
    WriteScene("Match", R"({"objects": [{"name": "Arena", "components": [{"type": "Recorder"}]}]})");
    std::vector<std::string> loaded;
    Connection onLoaded = scene->SceneLoaded.Connect([&](const std::string& name) { loaded.push_back(name); });
    scene->LoadScene("Menu");
    RunFrame();
    GameObject* services = scene->Find("Services");
    ASSERT_NE(services, nullptr);
    // Marking a child keeps its whole tree.
    scene->DontDestroyOnLoad(services->GetTransform().Find("Audio")->GetGameObject());
    // Handles are kept instead of pointers because they can still be asked about an object after
    // the scene has removed it.
    const ObjectHandle audio = scene->Find("Services/Audio")->Handle();
    const ObjectHandle menuRoot = scene->Find("MenuRoot")->Handle();

    bool switchedDuringFrame = false;
    Connection request = loop.Add(FramePhase::Tick, [&] {
        // Tick runs in both frames below, but the request must be made once. After the switch,
        // loaded holds two names and the condition stays false.
        if (loaded.size() == 1 && !scene->HasPendingLoad() && scene->ActiveSceneName() == "Menu") {
            scene->LoadScene("Match");
            // Records whether the old scene vanished during the call itself, which it must not.
            switchedDuringFrame = scene->Find("MenuRoot") == nullptr;
        }
    });
    log.clear();
    RunFrame();  // request made in Tick; nothing happens before the boundary
    EXPECT_FALSE(switchedDuringFrame);
    EXPECT_TRUE(menuRoot.IsAlive());
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnDestroy:MenuRoot"), 0);
    RunFrame();
    EXPECT_FALSE(menuRoot.IsAlive());
    EXPECT_TRUE(audio.IsAlive());
    // The pointer is the same one, so the object was carried over and not rebuilt.
    EXPECT_EQ(scene->Find("Services/Audio"), audio.Get());
    EXPECT_NE(scene->Find("Arena"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Match"}));
    // Old scene torn down before the new one wakes; the kept object is left alone.
    EXPECT_LT(IndexOf(log, "OnDisable:MenuRoot"), IndexOf(log, "OnDestroy:MenuRoot"));
    EXPECT_LT(IndexOf(log, "OnDestroy:MenuRoot"), IndexOf(log, "Awake:Arena"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnDisable:Audio"), 0);
    // Audio did wake when Menu loaded, but the log was cleared before the switch, so a count of
    // zero means it was not woken a second time.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Awake:Audio"), 0);
}

TEST_F(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject& parent = scene->CreateObject("Parent");
    GameObject& child = scene->CreateObject("Child", &parent);
    Recorder& recorder = child.AddComponent<Recorder>(&log);
    const ObjectHandle parentHandle = parent.Handle();
    const ObjectHandle childHandle = child.Handle();
    const ComponentHandle<Recorder> recorderHandle = recorder.HandleAs<Recorder>();
    RunFrame();

    bool aliveAfterDestroyCall = false;
    Connection destroyer = loop.Add(FramePhase::Tick, [&] {
        // The handle gives null once the parent is gone, so a later Tick would do nothing.
        if (GameObject* p = parentHandle.Get()) {
            scene->Destroy(*p);
            // Destroy has returned, yet the child and its component must remain usable until the
            // end of the frame.
            aliveAfterDestroyCall = childHandle.IsAlive() && recorderHandle.IsAlive();
        }
    });
    Connection late = loop.Add(FramePhase::LateTick, [&] { EXPECT_TRUE(childHandle.IsAlive()); });
    log.clear();
    RunFrame();
    EXPECT_TRUE(aliveAfterDestroyCall);
    EXPECT_FALSE(parentHandle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(scene->ObjectCount(), 0u);
    // Marked objects are skipped by the rest of the frame's updates.
    EXPECT_EQ(std::count(log.begin(), log.end(), "LateUpdate:Child"), 0);
    EXPECT_LT(IndexOf(log, "OnDisable:Child"), IndexOf(log, "OnDestroy:Child"));
}

TEST_F(SceneLifecycle, SetActiveAndEnabledDriveEnableDisableAndDelayAwake) {
    GameObject& root = scene->CreateObject("Root");
    // Deactivated before the child exists, so the component is added under an inactive parent and
    // does not wake as it otherwise would.
    root.SetActive(false);
    GameObject& child = scene->CreateObject("Child", &root);
    Recorder& recorder = child.AddComponent<Recorder>(&log);
    RunFrame();
    EXPECT_TRUE(log.empty());  // never active: not even Awake
    root.SetActive(true);
    // Activation wakes the child inside the call; no frame has run since.
    EXPECT_EQ(log, (Log{"Awake:Child", "OnEnable:Child"}));
    recorder.SetEnabled(false);
    // The repeated call changes nothing, so the log below holds a single OnDisable.
    recorder.SetEnabled(false);
    RunFrame();
    EXPECT_EQ(log, (Log{"Awake:Child", "OnEnable:Child", "OnDisable:Child"}));
    recorder.SetEnabled(true);
    // The component is enabled and then switched off through its parent before a frame runs, so
    // neither Start nor Update is reached and the counter stays at 0.
    root.SetActive(false);
    RunFrame();
    EXPECT_EQ(recorder.updates, 0);
    EXPECT_EQ(log.back(), "OnDisable:Child");
    root.SetActive(true);
    RunFrame();
    EXPECT_EQ(recorder.updates, 1);
    // The log was not cleared in this test, so these counts span every toggle: Awake and Start
    // happen once in a component's life, however often it is re-enabled.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Awake:Child"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Start:Child"), 1);
}

// Throws on every update, so the error comes back each frame.
class Throwing : public Component {
protected:
    void Update() override { throw std::runtime_error("bad update"); }
};

TEST_F(SceneLifecycle, AThrowingComponentIsLoggedAndOthersStillUpdate) {
    scene->CreateObject("Bad").AddComponent<Throwing>();
    Recorder& good = scene->CreateObject("Good").AddComponent<Recorder>(&log);
    RunFrame();
    RunFrame();
    // Bad was created first and throws in both frames, yet Good must still receive both updates.
    EXPECT_EQ(good.updates, 2);
    EXPECT_NE(LogText().find("Update of"), std::string::npos);
    EXPECT_NE(LogText().find("'Bad'"), std::string::npos);
    EXPECT_NE(LogText().find("bad update"), std::string::npos);
}

TEST_F(SceneLifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = scene->CreateObject("Car");
    Recorder& first = object.AddComponent<Recorder>(&log, "first");
    Recorder& second = object.AddComponent<Recorder>(&log, "second");
    RunFrame();
    // Only marks the component: GetComponent skips it at once, while its OnDestroy comes at the
    // end of the next frame.
    scene->Destroy(first);
    EXPECT_EQ(object.GetComponent<Recorder>(), &second);
    RunFrame();
    EXPECT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(second.updates, 2);
    EXPECT_EQ(log.back(), "OnDestroy:Car:first");
    // The single update is from the first frame. The second frame ran with the component already
    // marked and had to pass over it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Update:Car:first"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnDestroy:Car:first"), 1);
}

TEST_F(SceneLifecycle, ComponentsAddedDuringAnUpdateStartNextPass) {
    class Spawner : public Component {
    public:
        explicit Spawner(Log* log) : log_(log) {}

    protected:
        void Update() override {
            if (spawned_) return;
            // Set before the loop so that later frames create nothing and the expected count stays
            // at 50.
            spawned_ = true;
            // Fifty objects join the scene while the update pass is still going through it. They
            // wake at once, but the pass must not visit them.
            for (int i = 0; i < 50; ++i) Scene().CreateObject("Spawned").AddComponent<Recorder>(log_);
        }

    private:
        Log* log_;
        bool spawned_ = false;
    };
    scene->CreateObject("Spawner").AddComponent<Spawner>(&log);
    RunFrame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Update:Spawned"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Start:Spawned"), 50);  // before LateUpdate of this frame
    RunFrame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Update:Spawned"), 50);
}

TEST_F(SceneLifecycle, TeardownCallsDisableAndDestroyOnEverything) {
    GameObject& root = scene->CreateObject("Root");
    scene->CreateObject("Child", &root).AddComponent<Recorder>(&log);
    RunFrame();
    log.clear();
    // Destroying the manager has to run the hooks by itself, since no frame follows. The log
    // belongs to the fixture and outlives the scene.
    scene.reset();
    EXPECT_EQ(log, (Log{"OnDisable:Child", "OnDestroy:Child"}));
}

}  // namespace
}  // namespace engine::scene::testing

namespace engine::scene::testing {
namespace {

// Each round creates, destroys and sweeps one object, so a later object may get the same address.
// A handle therefore has to tell objects apart by more than their address, or an old one would
// seem alive again.
TEST_F(SceneLifecycle, HandleOfADestroyedObjectStaysDeadWhenItsMemoryIsReused) {
    std::vector<ObjectHandle> dead;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = scene->CreateObject("Temp");
        dead.push_back(o.Handle());
        scene->Destroy(o);
        RunFrame();
    }
    GameObject& fresh = scene->CreateObject("Fresh");
    for (const ObjectHandle& h : dead) {
        EXPECT_FALSE(h.IsAlive());
        EXPECT_EQ(h.Get(), nullptr);
        EXPECT_FALSE(h == fresh.Handle());
    }
    EXPECT_TRUE(fresh.Handle().IsAlive());
}

// Changes the scene from inside its own hooks: waking creates another object, and being destroyed
// destroys the next one. The next object is held by handle, so if it is already gone the hook does
// nothing.
class Chain : public Component {
public:
    Chain(Log* log, ObjectHandle next) : log_(log), next_(next) {}

protected:
    void Awake() override {
        // Objects made while waking are woken too.
        Scene().CreateObject("MadeInAwake").AddComponent<Recorder>(log_);
    }
    void OnDestroy() override {
        if (GameObject* next = next_.Get()) Scene().Destroy(*next);
    }

private:
    Log* log_;
    ObjectHandle next_;
};

TEST_F(SceneLifecycle, DestroyFromOnDestroyAndCreateFromAwakeAreHandled) {
    GameObject& last = scene->CreateObject("Last");
    last.AddComponent<Recorder>(&log);
    GameObject& first = scene->CreateObject("First");
    first.AddComponent<Chain>(&log, last.Handle());
    // Adding the component ran Awake at once, so the object made there exists, and has been woken
    // too, before any frame.
    EXPECT_NE(scene->Find("MadeInAwake"), nullptr);
    EXPECT_EQ(log, (Log{"Awake:Last", "OnEnable:Last", "Awake:MadeInAwake", "OnEnable:MadeInAwake"}));
    const ObjectHandle lastHandle = last.Handle();
    scene->Destroy(first);
    // First is removed at the end of this frame, and its OnDestroy then marks Last while removal
    // is under way. Last must go in the same frame instead of waiting for another.
    RunFrame();
    EXPECT_FALSE(lastHandle.IsAlive());
    EXPECT_EQ(log.back(), "OnDestroy:Last");
}

TEST_F(SceneLifecycle, DisabledComponentStartsWhenFirstEnabled) {
    GameObject& o = scene->CreateObject("Late");
    Recorder& r = o.AddComponent<Recorder>(&log);
    // The component was woken when it was added, which is why OnEnable and OnDisable are both
    // logged, but it is disabled before a frame could start it.
    r.SetEnabled(false);
    RunFrame();
    EXPECT_EQ(log, (Log{"Awake:Late", "OnEnable:Late", "OnDisable:Late"}));
    log.clear();
    // A second frame confirms that Start is held back for as long as the component stays disabled.
    RunFrame();
    EXPECT_TRUE(log.empty());
    r.SetEnabled(true);
    RunFrame();
    // Whether a fixed step falls in this frame depends on the time built up over earlier frames,
    // so those entries are removed before the exact comparison.
    std::erase(log, "FixedUpdate:Late");
    EXPECT_EQ(log, (Log{"OnEnable:Late", "Start:Late", "Update:Late", "LateUpdate:Late"}));
}

}  // namespace
}  // namespace engine::scene::testing
