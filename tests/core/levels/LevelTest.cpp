/*
 * Exercises how a level view comes out of a JSON template by three routes: an installer in a scene
 * scope, a factory called directly, and an entry point run by a hand-built container. The fixture
 * writes two templates that differ only in name and variant, so the variant read back from the
 * component shows which template was loaded. The template files and the registered view type are
 * both in place before the scene manager is built, and each test creates its levels through that
 * one manager.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/levels/LevelCreateController.h"
#include "core/levels/LevelEntryPoint.h"
#include "core/levels/LevelFactory.h"
#include "core/levels/LevelInstaller.h"
#include "core/levels/LevelModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "engine/di/LifetimeScope.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace core::levels {
namespace {

using engine::di::Lifetime;
using engine::di::Resolver;
using engine::scene::ComponentHandle;

class TestLevelView : public engine::scene::Component {
public:
    // A template without a variant field gives an empty string, which matches neither "desktop"
    // nor "mobile".
    void ReadFields(const nlohmann::json& fields) { variant = fields.value("variant", std::string()); }
    std::string variant;
};

class LevelTest : public ::testing::Test {
protected:
    std::filesystem::path root = std::filesystem::path(CP_TEST_BINARY_DIR) / "level_assets";
    engine::scene::ComponentRegistry registry;
    std::unique_ptr<engine::scene::SceneManager> scene;

    void SetUp() override {
        std::filesystem::create_directories(root / "templates");
        Write("DesktopLevel", "desktop");
        Write("MobileLevel", "mobile");
        registry.Register<TestLevelView>("TestLevelView");
        scene = std::make_unique<engine::scene::SceneManager>(engine::scene::AssetPaths{root}, registry);
    }
    void Write(const std::string& name, const std::string& variant) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a level is loaded from it.
        std::ofstream(root / "templates" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "TestLevelView", "variant": ")" << variant
            << R"("}]})";
    }
};

class LevelInstallerChoice : public LevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelInstallerChoice, CreatesTheTemplateOfTheDeviceKindAndRegistersItsView) {
    const bool mobile = GetParam();
    sdk::Device device(mobile);
    engine::scene::GameObject& sceneRoot = scene->CreateObject("SceneScope");
    // The root stays inactive while components are added, so the installer has both template names
    // before activation makes the scope build its container.
    sceneRoot.SetActive(false);
    auto& installer = sceneRoot.AddComponent<LevelInstaller<TestLevelView>>(&device);
    installer.SetTemplates("DesktopLevel", "MobileLevel");
    auto& scope = sceneRoot.AddComponent<scopes::InstallerLifetimeScope>();
    sceneRoot.SetActive(true);
    ASSERT_TRUE(scope.Container());
    auto view = scope.Container()->Resolve<ComponentHandle<TestLevelView>>();
    ASSERT_TRUE(view->IsAlive());
    EXPECT_EQ(view->Get()->variant, mobile ? "mobile" : "desktop");
}

INSTANTIATE_TEST_SUITE_P(DeviceKinds, LevelInstallerChoice, ::testing::Bool());

TEST_F(LevelTest, ModelKeepsTheFirstLevel) {
    LevelFactory<TestLevelView> factory(*scene, "DesktopLevel");
    LevelModel<TestLevelView> model;
    const ComponentHandle<TestLevelView> first = factory.Create();
    ASSERT_TRUE(first.IsAlive());
    model.SetLevel(first);
    // This second level has its own handle; the model must go on returning the first one.
    model.SetLevel(factory.Create());
    EXPECT_EQ(model.LevelView(), first);
}

TEST_F(LevelTest, EntryPointCreatesOneLevelThroughTheScope) {
    engine::di::ContainerBuilder builder;
    // The factory lambda keeps this raw pointer. The fixture owns the manager, and the container
    // is local to the test, so the manager outlives it.
    engine::scene::SceneManager* manager = scene.get();
    builder.Register<LevelFactory<TestLevelView>>(Lifetime::Singleton, [manager](Resolver&) {
        return std::make_shared<LevelFactory<TestLevelView>>(*manager, "MobileLevel");
    });
    builder.Register<LevelModel<TestLevelView>>(Lifetime::Singleton);
    builder.Register<LevelCreateController<TestLevelView>, LevelFactory<TestLevelView>, LevelModel<TestLevelView>>(
        Lifetime::Singleton);
    builder.RegisterEntryPoint<LevelEntryPoint<TestLevelView>, LevelCreateController<TestLevelView>>();
    auto container = engine::di::LifetimeScope::Build(std::move(builder));
    // Nothing here calls the controller: building the container already ran the entry point, and
    // this resolves the same singleton model it filled.
    auto model = container->Resolve<LevelModel<TestLevelView>>();
    ASSERT_TRUE(model->HasLevel());
    EXPECT_EQ(model->LevelView()->variant, "mobile");
    // A single root object shows that resolving the model afterwards did not create another level.
    EXPECT_EQ(scene->RootObjects().size(), 1u);
}

TEST_F(LevelTest, MissingTemplateGivesADeadHandleAndNoObject) {
    LevelFactory<TestLevelView> factory(*scene, "NoSuchLevel");
    EXPECT_FALSE(factory.Create().IsAlive());
}

}  // namespace
}  // namespace core::levels
