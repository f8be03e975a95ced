/*
 * Exercises how scene and template JSON becomes live objects, how live objects are cloned, and how
 * objects are looked up. The file-based tests write JSON into the fixture's folder, ask for a load
 * or an instantiation, then inspect the objects and the captured log text. A scene load needs
 * RunFrame before its result can be seen, while Instantiate returns the new object at once. Bad
 * input is expected to leave a log line and a usable scene rather than raise an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"

namespace engine::scene::testing {
namespace {

using Log = std::vector<std::string>;

class SceneFiles : public SceneFixture {};

// Uses a tolerance because rotations given in degrees leave small float errors that an exact
// comparison would reject.
bool Near(const Vec3& a, const Vec3& b) { return Distance(a, b) < 1e-4f; }

TEST_F(SceneFiles, ReadsObjectsFieldsAndComponentsAndLogsUnknownTypes) {
    WriteScene("Level", R"({"objects": [
        {"name": "Car", "tag": "Player", "layer": 8, "active": true,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Recorder", "label": "engine"}, {"type": "Jetpack", "power": 3},
                        {"type": "Recorder", "label": "off", "enabled": false}],
         "children": [{"name": "Wheel", "transform": {"position": {"x": 0, "y": 0, "z": 1}}}]},
        {"name": "Hidden", "active": false, "layer": 40}]})");
    scene->LoadScene("Level");
    RunFrame();
    GameObject* car = scene->Find("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Tag(), "Player");
    EXPECT_EQ(car->Layer(), 8);
    EXPECT_TRUE(Near(car->GetTransform().Position(), {1, 2, 3}));
    // A yaw of 90 degrees turns +Z into +X. It also turns the wheel's scaled offset (0, 0, 2) into
    // (2, 0, 0), which added to (1, 2, 3) gives the (3, 2, 3) checked below.
    EXPECT_TRUE(Near(car->GetTransform().Forward(), {1, 0, 0}));
    // The unknown Jetpack between the two Recorders is dropped without disturbing their file
    // order, so index 1 is the disabled one.
    const auto recorders = car->GetComponents<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    EXPECT_EQ(recorders[0]->Label(), "engine");
    EXPECT_EQ(recorders[0]->TypeName(), "Recorder");
    EXPECT_FALSE(recorders[1]->Enabled());
    // The wheel is 1 m ahead in the car's frame, scaled by 2.
    EXPECT_TRUE(Near(scene->Find("Car/Wheel")->GetTransform().Position(), {3, 2, 3}));

    const std::string text = LogText();
    EXPECT_NE(text.find("Level.json"), std::string::npos);
    EXPECT_NE(text.find("unknown component type 'Jetpack'"), std::string::npos);
    EXPECT_NE(text.find("layer: 40"), std::string::npos);

    // Find passes over inactive objects unless its second argument is true. Layer 40 was refused
    // with a log line, which leaves the object on layer 0.
    EXPECT_EQ(scene->Find("Hidden"), nullptr);
    ASSERT_NE(scene->Find("Hidden", true), nullptr);
    EXPECT_EQ(scene->Find("Hidden", true)->Layer(), 0);
}

TEST_F(SceneFiles, BadComponentFieldsAreLoggedAndTheObjectIsStillMade) {
    // The label is a number, so reading it as a string throws inside the registered factory. The
    // loader has to turn that into a log line and keep the object.
    WriteScene("Broken", R"({"objects": [{"name": "Box", "components": [{"type": "Recorder", "label": 5}]}]})");
    scene->LoadScene("Broken");
    RunFrame();
    EXPECT_NE(scene->Find("Box"), nullptr);
    EXPECT_NE(LogText().find("components[0] 'Recorder': bad fields"), std::string::npos);
}

TEST_F(SceneFiles, MissingOrBrokenSceneKeepsTheCurrentOneAndNamesThePath) {
    WriteScene("Menu", R"({"objects": [{"name": "Keep"}]})");
    // The text stops in the middle of an object, so parsing fails even though the file exists.
    WriteScene("Garbled", R"({"objects": [ {"name": )");
    std::vector<std::string> failures;
    Connection failed =
        scene->SceneLoadFailed.Connect([&](const std::string& name, const std::string&) { failures.push_back(name); });
    scene->LoadScene("Menu");
    RunFrame();
    // Covers a missing file, broken JSON, a relative path and an absolute path. Joined to the
    // scenes folder, "../scenes/Menu" would reach the real Menu.json, so it must be refused for
    // its name and not because a file is absent.
    for (const char* name : {"Nowhere", "Garbled", "../scenes/Menu", "/etc/passwd"}) {
        scene->LoadScene(name);
        // Loads are applied by the frame, so without this the checks would pass before the request
        // had been tried.
        RunFrame();
        EXPECT_EQ(scene->ActiveSceneName(), "Menu") << name;
        EXPECT_NE(scene->Find("Keep"), nullptr) << name;
    }
    EXPECT_EQ(failures, (std::vector<std::string>{"Nowhere", "Garbled", "../scenes/Menu", "/etc/passwd"}));
    const std::string text = LogText();
    EXPECT_NE(text.find((Root() / "scenes" / "Nowhere.json").string()), std::string::npos);
    EXPECT_NE(text.find("not valid JSON"), std::string::npos);
    EXPECT_NE(text.find("not a valid scene name"), std::string::npos);
}

TEST_F(SceneFiles, TemplatesInstantiateWithOverridesAndNestedTemplates) {
    WriteTemplate("Wheel", R"({"name": "Wheel", "components": [{"type": "Recorder", "label": "wheel"}]})");
    // A slash in a template name stands for a subfolder. The children name another template and
    // override its name and position, so one Wheel file yields two different objects.
    WriteTemplate("Cars/Buggy", R"({"name": "Buggy", "tag": "Bot", "components": [{"type": "Recorder", "label": "body"}],
        "children": [{"template": "Wheel", "name": "FrontLeft", "transform": {"position": [-1, 0, 1]}},
                     {"template": "Wheel", "name": "FrontRight", "transform": {"position": [1, 0, 1]}}]})");
    WriteScene("Race", R"({"objects": [{"template": "Cars/Buggy", "name": "Bot1", "transform": {"position": [10, 0, 0]}}]})");
    scene->LoadScene("Race");
    RunFrame();
    GameObject* bot = scene->Find("Bot1");
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->Tag(), "Bot");
    EXPECT_EQ(bot->GetTransform().ChildCount(), 2u);
    // The scene places Bot1 at x = 10 and the wheel's local x is 1, hence 11.
    EXPECT_TRUE(Near(scene->Find("Bot1/FrontRight")->GetTransform().Position(), {11, 0, 1}));
    // The search includes the object itself: one Recorder on the body and one on each of the two
    // wheels.
    EXPECT_EQ(bot->GetComponentsInChildren<Recorder>().size(), 3u);

    GameObject* spawned = scene->Instantiate("Cars/Buggy", Vec3{0, 5, 0}, Quat::Euler(0, 180, 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(Near(spawned->GetTransform().Position(), {0, 5, 0}));
    // A yaw of 180 degrees turns FrontLeft's (-1, 0, 1) into (1, 0, -1), and the spawn position
    // adds 5 to y. With no name override the root is called "Buggy", so this path cannot match
    // Bot1's wheel.
    EXPECT_TRUE(Near(scene->Find("Buggy/FrontLeft")->GetTransform().Position(), {1, 5, -1}));
    // Woken at once, started before the next update.
    EXPECT_EQ(log.back(), "OnEnable:FrontRight:wheel");
    EXPECT_EQ(scene->FindGameObjectsWithTag("Bot").size(), 2u);
}

TEST_F(SceneFiles, MissingAndSelfReferencingTemplatesAreReportedNotFatal) {
    // The template contains itself, so expansion would never end without the depth limit. The
    // outer object is still returned, and the frame run at the end shows that the cut-off chain
    // can be updated.
    WriteTemplate("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    EXPECT_EQ(scene->Instantiate("Ghost"), nullptr);
    EXPECT_NE(LogText().find((Root() / "templates" / "Ghost.json").string()), std::string::npos);
    EXPECT_EQ(scene->Instantiate("../scenes/x"), nullptr);
    GameObject* loop = scene->Instantiate("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(LogText().find("templates nested deeper than 16"), std::string::npos);
    RunFrame();
}

TEST_F(SceneFiles, InstantiateOfALiveObjectCopiesCopyableComponentsAndChildren) {
    GameObject& original = scene->CreateObject("Crate");
    original.SetTag("Collectable");
    original.GetTransform().SetPosition({4, 0, 0});
    original.AddComponent<Recorder>(&log, "crate");
    // Derives from Component directly and not from CopyableComponent, so cloning must leave it out
    // and log that, while the rest of the object is still copied.
    class Plain : public Component {};
    original.AddComponent<Plain>();
    scene->CreateObject("Lid", &original).AddComponent<Recorder>(&log, "lid");
    GameObject* copy = scene->Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->Tag(), "Collectable");
    EXPECT_TRUE(Near(copy->GetTransform().Position(), {4, 0, 0}));
    ASSERT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Recorder>()->Label(), "crate");
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    EXPECT_NE(LogText().find("cannot be copied"), std::string::npos);
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
    EXPECT_NE(copy->GetComponentInChildren<Recorder>(), nullptr);
    // The child's Recorder must carry its own label, which shows that component state is copied at
    // every level checked here and not just at the root.
    EXPECT_EQ(copy->GetTransform().GetChild(0).GetGameObject().GetComponent<Recorder>()->Label(), "lid");
}

TEST_F(SceneFiles, FindsByNamePathAndTagSkippingInactiveAndDestroyed) {
    GameObject& level = scene->CreateObject("Level");
    GameObject& spawns = scene->CreateObject("Spawns", &level);
    GameObject& a = scene->CreateObject("A", &spawns);
    a.SetTag("Spawn");
    GameObject& b = scene->CreateObject("B", &spawns);
    b.SetTag("Spawn");
    EXPECT_EQ(scene->Find("Level/Spawns/B"), &b);
    // A bare name is found at any depth, here two levels down, while a name with slashes is
    // followed step by step from "Level".
    EXPECT_EQ(scene->Find("B"), &b);
    EXPECT_EQ(scene->Find("Level/Nope"), nullptr);
    EXPECT_EQ(scene->FindWithTag("Spawn"), &a);
    a.SetActive(false);
    EXPECT_EQ(scene->FindGameObjectsWithTag("Spawn"), (std::vector<GameObject*>{&b}));
    EXPECT_EQ(scene->Find("A"), nullptr);
    EXPECT_EQ(scene->Find("Level/Spawns/A", true), &a);
    // No frame runs after this call, so the object still awaits removal. Lookups must stop
    // returning it from the moment it is marked.
    scene->Destroy(b);
    EXPECT_EQ(scene->Find("B"), nullptr);
}

}  // namespace
}  // namespace engine::scene::testing
