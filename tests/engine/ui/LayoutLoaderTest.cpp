/*
 * Loads UI layouts from JSON and checks both the element tree they produce and the errors they
 * leave behind. A registry maps widget kind names to builders, and the loader uses it while it
 * turns a document into a tree. Problems in a document do not stop the load: the loader records
 * them and still returns an element, with a visible placeholder where needed. Several tests share
 * a scene that puts the demo menu on a canvas, so the loaded widgets can be operated through the
 * same driver and event system as hand-built ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

using testing_support::UiTestScene;

// Looks for a fragment, so that tests do not depend on the full wording. An empty list gives
// false.
bool AnyErrorContains(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

// The registry is declared before the loader because members are built in that order and the
// loader is constructed from it.
struct LoadedMenu : UiTestScene {
    WidgetRegistry registry = WidgetRegistry::WithStandardWidgets();
    LayoutLoader loader{registry};

    // The base class has already sized the canvas to 800 x 600 by now, so the stretched and
    // centred parts of the menu have a known parent.
    LoadedMenu() { canvas.Root().AddChild(loader.LoadAsset(CP_ASSETS_DIR, "demo/menu")); }
};

TEST(LayoutLoader, BuildsTheTreeWithRectsAndWidgets) {
    LoadedMenu s;
    Element* play = s.canvas.Find("Menu/Panel/Buttons/Play");
    ASSERT_NE(play, nullptr);
    // Panel 400 x 500 centred on 800 x 600; Buttons inset 20 and 100 from the top.
    const Rect rect = play->ScreenRect();
    // The panel spans x 200 to 600 and y 50 to 550. That gives a left edge of 200 + 20 = 220, a
    // width of 400 - 2 * 20 = 360 and a top edge of 550 - 100 = 450.
    EXPECT_NEAR(rect.x, 220, 1e-3f);
    EXPECT_NEAR(rect.width, 360, 1e-3f);
    EXPECT_NEAR(rect.YMax(), 450, 1e-3f);
    EXPECT_EQ(s.driver.TextOf("Menu/Panel/Title"), "Гонки");
    EXPECT_EQ(s.driver.TextOf("Menu/Panel/Buttons/Play"), "Play");
    EXPECT_FLOAT_EQ(s.canvas.Find("Menu/Panel/Buttons/Sound")->GetWidget<Slider>()->Value(), 5.0f);
}

// The gestures aim at loaded elements by path, which shows that the links between widgets named in
// the layout were made as well.
TEST(LayoutLoader, LoadedWidgetsWorkThroughTheEventPath) {
    LoadedMenu s;
    int clicks = 0;
    Button* play = s.canvas.Find("Menu/Panel/Buttons/Play")->GetWidget<Button>();
    ASSERT_NE(play, nullptr);
    s.connections += play->onClick.Connect([&] { ++clicks; });
    // The click lands on the label and has to climb to the button that holds the handler.
    s.driver.Click("Menu/Panel/Buttons/Play/Label");
    EXPECT_EQ(clicks, 1);

    s.driver.Click("Menu/Panel/Buttons/Modes/Race");
    EXPECT_TRUE(s.canvas.Find("Menu/Panel/Buttons/Modes/Race")->GetWidget<Toggle>()->IsOn());
    // Turning "Race" on must leave "Sumo" off, as the two are alternatives.
    EXPECT_FALSE(s.canvas.Find("Menu/Panel/Buttons/Modes/Sumo")->GetWidget<Toggle>()->IsOn());

    s.driver.Drag("Menu/Panel/Buttons/Sound", {0.5f, 0.5f}, {0.92f, 0.5f});
    EXPECT_FLOAT_EQ(s.canvas.Find("Menu/Panel/Buttons/Sound")->GetWidget<Slider>()->Value(), 9.0f);

    // The field keeps the first 12 code points, counting the space. In UTF-8 these are 23 bytes,
    // so a limit counted in bytes would cut the name much earlier.
    s.driver.Type("Menu/Panel/Buttons/Name", "Очень длинное имя");
    EXPECT_EQ(s.driver.TextOf("Menu/Panel/Buttons/Name"), "Очень длинно");
    EXPECT_EQ(s.canvas.Find("Menu/Panel/Buttons/Name/Text")->GetWidget<Text>()->GetText(), "Очень длинно");
}

TEST(LayoutLoader, ReportsUnknownWidgetAndBadFieldsWithTheirPathAndGoesOn) {
    LoadedMenu s;
    // The paths in the messages start below the layout's root, hence 'Panel' and not 'Menu/Panel'.
    const auto& errors = s.loader.Errors();
    EXPECT_TRUE(AnyErrorContains(errors, "element 'Panel': unknown widget kind 'Sparkles'"));
    EXPECT_TRUE(AnyErrorContains(errors, "element 'Panel/Buttons/Broken': field 'active'"));
    EXPECT_TRUE(AnyErrorContains(errors, "field 'fillRect': no element at 'Nowhere'"));
    EXPECT_TRUE(AnyErrorContains(errors, "menu.json"));
    // The unknown kind leaves a visible marker; the rest of the element still works.
    Element* panel = s.canvas.Find("Menu/Panel");
    int images = 0;
    // GetWidget would return a single image, so the widgets are counted one by one: the panel's
    // own image and the marker.
    for (const auto& w : panel->Widgets()) images += dynamic_cast<Image*>(w.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(images, 2);
    // The unusable 'active' value is reported and the element stays active.
    EXPECT_TRUE(s.canvas.Find("Menu/Panel/Buttons/Broken")->ActiveSelf());
}

TEST(LayoutLoader, MissingFileGivesAVisiblePlaceholder) {
    WidgetRegistry registry = WidgetRegistry::WithStandardWidgets();
    LayoutLoader loader(registry);
    std::shared_ptr<Element> root = loader.LoadAsset(CP_ASSETS_DIR, "demo/no_such_layout");
    ASSERT_NE(root, nullptr);
    // The placeholder is named after the last part of the asset name, while the error gives the
    // path with the "ui/" folder and the ".json" ending added.
    EXPECT_EQ(root->Name(), "no_such_layout");
    ASSERT_EQ(loader.Errors().size(), 1u);
    EXPECT_TRUE(AnyErrorContains(loader.Errors(), "ui/demo/no_such_layout.json: layout file not found"));
    ASSERT_NE(root->GetWidget<Image>(), nullptr);
    // The placeholder carries the reason as text in a child, so the failure can be read on screen.
    EXPECT_NE(root->Find("Message")->GetWidget<Text>()->GetText().find("not found"), std::string::npos);
}

// The ".." would lead out of the folder, so the name itself is refused. The returned element does
// not matter here.
TEST(LayoutLoader, RejectsNamesThatLeaveTheLayoutFolder) {
    WidgetRegistry registry = WidgetRegistry::WithStandardWidgets();
    LayoutLoader loader(registry);
    loader.LoadAsset(CP_ASSETS_DIR, "../config/secret");
    EXPECT_TRUE(AnyErrorContains(loader.Errors(), "not a plain asset name"));
}

TEST(LayoutLoader, GameRegisteredKindIsBuilt) {
    WidgetRegistry registry = WidgetRegistry::WithStandardWidgets();
    int built = 0;
    // A game can add its own kind before loading; the builder receives the JSON fields of that
    // widget.
    registry.Register("Sparkles", [&](Element&, const nlohmann::json& fields, LayoutContext&) {
        // This sums the "rate" fields, with 0 for a missing one, so the 3 expected below is a
        // total of rates and not a count of calls.
        built += fields.value("rate", 0);
    });
    LayoutLoader loader(registry);
    loader.LoadAsset(CP_ASSETS_DIR, "demo/menu");
    EXPECT_EQ(built, 3);
    EXPECT_FALSE(AnyErrorContains(loader.Errors(), "Sparkles"));
}

// The texts are valid JSON, so parsing succeeds and the loader has to notice the wrong structure:
// a list at the top, no root, an unsupported version, and children that are not a list.
TEST(LayoutLoader, BrokenDocumentsGivePlaceholders) {
    WidgetRegistry registry = WidgetRegistry::WithStandardWidgets();
    LayoutLoader loader(registry);
    const char* documents[] = {R"([1, 2])", R"({"version": 1})", R"({"version": 99, "root": {}})",
                               R"({"root": {"children": 3}})"};
    for (const char* text : documents) {
        std::shared_ptr<Element> root = loader.LoadJson(nlohmann::json::parse(text), "inline.json");
        // The document is printed on failure, since the cases share one loop body.
        ASSERT_NE(root, nullptr) << text;
        EXPECT_FALSE(loader.Errors().empty()) << text;
    }
}

}  // namespace
}  // namespace engine::ui
