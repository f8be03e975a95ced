/*
 * Supplies the shared setup for the scene tests: a component that logs its hooks, and a fixture
 * that joins a scene manager to a frame loop over an assets folder on disk. A test writes scene or
 * template files or creates objects directly, calls RunFrame to advance by 1/60 s, then reads the
 * hook log or the captured logger text. The hook log and the logger text are separate: the first
 * holds hook entries, the second holds spdlog output.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"

namespace engine::scene::testing {

// Writes down every hook as "<Hook>:<object>[:label]".
class Recorder : public CopyableComponent<Recorder> {
public:
    Recorder() = default;
    explicit Recorder(std::vector<std::string>* log, std::string label = {}) : log_(log), label_(std::move(label)) {}

    // Throws if the label is missing or is not a string. The fixture's factory calls this only
    // when the key exists, so there a wrong type is what makes it throw.
    void ReadFields(const nlohmann::json& fields) { label_ = fields.at("label").get<std::string>(); }
    void SetLog(std::vector<std::string>* log) { log_ = log; }
    const std::string& Label() const { return label_; }

    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("FixedUpdate");
    }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Without a log the hook leaves no entry, but the update counters still rise because they are
    // incremented before this call. A labelled entry looks like "Update:Car:first".
    void Note(const char* hook) {
        if (!log_) return;
        std::string entry = std::string(hook) + ":" + GetGameObject().Name();
        if (!label_.empty()) entry += ":" + label_;
        log_->push_back(std::move(entry));
    }

    std::vector<std::string>* log_ = nullptr;
    std::string label_;
};

// A temporary assets folder with its own scene and template files, a scene manager over it,
// a frame loop driving it, and captured log lines.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        registry.Register("Recorder", [this](GameObject& owner, const nlohmann::json& fields) -> Component& {
            // The component is added before its fields are read, so a bad label throws when the
            // Recorder has already been added to the owner.
            Recorder& r = owner.AddComponent<Recorder>(&log);
            if (fields.contains("label")) r.ReadFields(fields);
            return r;
        });
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logText_);
        // The default logger is shared by the whole process, so the old one is kept for the
        // destructor to put back. The sink writes into logText_, which dies with the fixture.
        previousLogger_ = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("scene-test", sink));
    }
    ~SceneFixture() override { spdlog::set_default_logger(previousLogger_); }

    void WriteScene(const std::string& name, const std::string& json) { Write(root_ / "scenes" / (name + ".json"), json); }
    void WriteTemplate(const std::string& name, const std::string& json) {
        Write(root_ / "templates" / (name + ".json"), json);
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        // Creates missing parent folders, so names such as "Cars/Buggy" work.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it.
        std::ofstream(path) << text;
    }
    void RunFrame() { loop.RunFrame(1.0f / 60.0f); }
    std::string LogText() const { return logText_.str(); }
    std::filesystem::path Root() const { return root_; }

    // Gives each test its own folder, named after suite and test, and empties what an earlier run
    // left there. Slashes, which parameterised test names contain, would otherwise create nested
    // folders.
    static std::filesystem::path MakeRoot() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        const std::filesystem::path root = std::filesystem::path(CP_TEST_BINARY_DIR) / "scene_assets" / name;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        return root;
    }

    std::filesystem::path root_ = MakeRoot();
    std::ostringstream logText_;
    std::shared_ptr<spdlog::logger> previousLogger_;

public:
    // Declaration order matters from here on. Members are destroyed in reverse, so the connections
    // go first, then the scene, whose teardown hooks still write into this log.
    std::vector<std::string> log;
    ComponentRegistry registry;
    Clock clock;
    FrameLoop loop{clock};
    std::unique_ptr<SceneManager> scene = std::make_unique<SceneManager>(AssetPaths{root_}, registry);
    ConnectionList sceneConnections = ConnectSceneToLoop(*scene, loop);
};

}  // namespace engine::scene::testing
