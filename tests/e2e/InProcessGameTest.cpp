/*
 * Gives in-process game tests a fresh data folder, a launched game and null-tolerant lookups into
 * its current scene. SetUp makes the folder, an ad script may then be written into it, and
 * LaunchGame must succeed before the lookups, which go through the game's host.
 */
#include "tests/e2e/InProcessGameTest.h"

#include <fstream>

#include "core/scopes/InstallerLifetimeScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/WorldServices.h"
#include "platform/LocalMediationScript.h"

namespace e2e {

namespace fs = std::filesystem;

void InProcessGameTest::SetUp() {
    // Two fixtures with a test of the same name need different prefixes, or they would empty each
    // other's folder.
    dataDir_ = fs::path(CP_TEST_BINARY_DIR) /
               (folderPrefix_ + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
}

void InProcessGameTest::WriteAdScript(std::string_view json) const {
    std::ofstream(dataDir_ / platform::LocalMediationScript::kFileName) << json;
}

std::string InProcessGameTest::LaunchGame(app::LaunchOptions options) {
    // Replaces whatever data folder the caller had set in its copy of the options.
    options.dataDir = dataDir_.string();
    app::GameLauncher::Failure failure;
    // On failure game_ is null, so Host() must not be called after a non-empty result.
    game_ = app::GameLauncher::Create(options, failure);
    return game_ ? std::string() : failure.message;
}

std::shared_ptr<engine::di::LifetimeScope> InProcessGameTest::SceneScope() {
    engine::scene::GameObject* object = Host().Scene().Find("SceneScope");
    auto* scope = object != nullptr ? object->GetComponent<core::scopes::InstallerLifetimeScope>() : nullptr;
    return scope != nullptr ? scope->Container() : nullptr;
}

engine::ui::Canvas* InProcessGameTest::CanvasOf(std::string_view objectName) {
    engine::scene::GameObject* object = Host().Scene().Find(objectName);
    auto* canvas = object != nullptr ? object->GetComponent<engine::world::CanvasComponent>() : nullptr;
    return canvas != nullptr ? &canvas->GetCanvas() : nullptr;
}

std::unique_ptr<engine::ui::UiDriver> InProcessGameTest::DriverForLayout(std::string_view layout) {
    std::unique_ptr<engine::ui::UiDriver> driver;
    // The loop does not stop at a match, so the last active canvas with the layout wins.
    for (engine::world::CanvasComponent* canvas : Host().World().ActiveCanvases()) {
        if (canvas->Layout() == layout) driver = std::make_unique<engine::ui::UiDriver>(canvas->GetCanvas(), Host().UiEvents());
    }
    return driver;
}

std::unique_ptr<engine::store::PreferenceStore> InProcessGameTest::OpenStore() const {
    // Reads the file on disk, so it shows what has been saved, not what a running game still
    // holds.
    return engine::store::PreferenceStore::Open(dataDir_ / engine::store::PreferenceStore::kDefaultFileName);
}

}  // namespace e2e
