/*
 * Loads the ui_gallery asset through a registry holding the standard widgets and the game's own
 * kinds, then looks widgets up by path to check their connections.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetRegistry.h"
#include "ui/layout/UiWidgetKinds.h"
#include "ui/popup/PopupPanelView.h"
#include "ui/purchase/PurchaseButtonsPanel.h"
#include "ui/screens/UIScreenTween.h"
#include "ui/toggles/ToggleSwitch.h"

namespace {

// The gallery's designer data load without a single complaint and wire what they name.
TEST(LayoutKindsTest, TheGalleryLayoutLoadsCleanlyAndIsWired) {
    engine::tween::TweenManager tweens;
    ui::layout::UiServices services;
    services.tweens = &tweens;
    engine::ui::WidgetRegistry registry = engine::ui::WidgetRegistry::WithStandardWidgets();
    // Registration comes before LoadAsset, because the loader works from this registry when it
    // builds the tree.
    ui::layout::RegisterUiWidgetKinds(registry, services);
    engine::ui::LayoutLoader loader(registry);
    engine::ui::Canvas canvas;
    canvas.Root().AddChild(loader.LoadAsset(CP_ASSETS_DIR, "ui_gallery"));
    // ADD_FAILURE does not end the test, so a single run reports each loader error.
    for (const std::string& error : loader.Errors()) ADD_FAILURE() << error;
    // Runs once the loaded tree hangs under the canvas root; the checks below describe the state
    // after this pass.
    ui::layout::RunLayoutReady(canvas.Root());

    auto* widgets = canvas.Find("Gallery/SafeArea/Screens/Widgets");
    ASSERT_NE(widgets, nullptr);
    EXPECT_FALSE(widgets->ActiveSelf()) << "screens start closed";
    EXPECT_EQ(widgets->GetWidget<ui::screens::UIScreenTween>()->TweenPanelCount(), 4u);
    EXPECT_EQ(canvas.Find("Gallery/SafeArea/Screens/Prices/Row/Buttons")
                  ->GetWidget<ui::purchase::PurchaseButtonsPanel>()
                  ->ButtonCount(),
              5u);
    auto* first = canvas.Find("Gallery/SafeArea/Screens/Widgets/Switches/Group/First")->GetWidget<ui::toggles::ToggleSwitch>();
    EXPECT_TRUE(first->CurrentValue()) << "the group turned its first switch on";
    auto* popup = canvas.Find("Gallery/SafeArea/Screens/Popup/Window")->GetWidget<ui::popup::PopupPanelView>();
    // OK takes slot 0 and Cancel slot 1, which makes the last active index 1.
    popup->Show().AddOkButton().AddCancelButton();
    EXPECT_EQ(popup->LastActiveButtonIndex(), 1);
}

}  // namespace
