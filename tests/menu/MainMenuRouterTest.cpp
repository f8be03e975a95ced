/*
 * Drives a menu router holding a home panel and a quests panel through the shared event bus, and
 * checks the current panel, the active flag and the history depth. SetUp gives one bus to both the
 * home controller and the router, so a request a test raises on it reaches the router. The panels
 * must exist before the router, and Initialize runs before PostInitialize. TearDown disposes the
 * router again after the test that already did so, so Dispose has to tolerate a second call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Data.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Element.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "menu/MainMenuUiManager.h"
#include "progression/quests/QuestsConfig.h"
#include "ui/screens/UIScreen.h"

namespace {

// The router over the home and quests panels (the others are not in the menu here).
class MainMenuRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = engine::ui::Element::Create("Screens");
        auto screen = [&](const char* name) -> ui::screens::UIScreen& {
            return root_->AddChild(name).AddWidget<ui::screens::UIScreen>();
        };
        auto config = std::make_shared<core::config::CarSelectionConfig>();
        config->SlotConfigs = {{"slot_0", {}, true}};
        auto cars = std::make_shared<gameplay::cars::CarSelectionModel>(
            config, std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory()));
        auto quests = std::make_shared<progression::quests::QuestsConfig>();
        home_ = std::make_shared<menu::home::HomeScreenController>(screen("Home"), bus_, cars, quests);
        engine::ui::Element& questsScreen = root_->AddChild("Quests");
        auto& questsView = questsScreen.AddWidget<ui::screens::UIScreen>();
        quests_ = std::make_shared<progression::quests::QuestsPanelController>(
            questsView, questsScreen.AddChild("List"), [] { return engine::ui::Element::Create("Entry"); }, quests,
            std::make_shared<core::gameplayevents::QuestEventBus>(), nullptr);
        // The null arguments leave their places in the menu empty. The router has to skip them, so
        // its set holds two panels.
        router_ = std::make_shared<menu::MainMenuUiManager>(bus_, home_, nullptr, nullptr, quests_);
        router_->Initialize();
        router_->PostInitialize();
    }
    void TearDown() override { router_->Dispose(); }

    // Declared first so that it is destroyed last: the controllers below are given references to
    // widgets inside this tree.
    std::shared_ptr<engine::ui::Element> root_;
    std::shared_ptr<menu::common::MainMenuEventBus> bus_ = std::make_shared<menu::common::MainMenuEventBus>();
    std::shared_ptr<menu::home::HomeScreenController> home_;
    std::shared_ptr<progression::quests::QuestsPanelController> quests_;
    std::shared_ptr<menu::MainMenuUiManager> router_;
};

TEST_F(MainMenuRouterTest, TheMenuOpensOnHomeWhichComesFirstInTheSet) {
    EXPECT_EQ(router_->CurrentPanel(), home_);
    ASSERT_EQ(router_->PanelControllers().size(), 2u);
    EXPECT_EQ(router_->PanelControllers()[0], home_);
    EXPECT_TRUE(home_->Active());
    // Opening on home is not a switch, so it leaves no history entry to go back to.
    EXPECT_EQ(router_->HistoryDepth(), 0u);
}

TEST_F(MainMenuRouterTest, RequestsSwitchPanelsWithHistoryAndBackReturnsAlongIt) {
    bus_->GoToQuests();
    EXPECT_EQ(router_->CurrentPanel(), quests_);
    EXPECT_FALSE(home_->Active());
    // The switch recorded home as the place to return to.
    EXPECT_EQ(router_->HistoryDepth(), 1u);
    bus_->GoToCarSelection();  // not in this menu: nothing happens
    bus_->GoToSettings();
    EXPECT_EQ(router_->CurrentPanel(), quests_);
    bus_->GoBack();
    EXPECT_EQ(router_->CurrentPanel(), home_);
    // Going back removes the entry without recording quests; otherwise the depth would still be 1.
    EXPECT_EQ(router_->HistoryDepth(), 0u);
    bus_->GoBack();  // an empty history does nothing
    EXPECT_EQ(router_->CurrentPanel(), home_);
    EXPECT_TRUE(home_->Active());
}

TEST_F(MainMenuRouterTest, AfterDisposeRequestsReachNobody) {
    router_->Dispose();
    bus_->GoToQuests();
    // The current panel stays readable after Dispose and keeps its last value.
    EXPECT_EQ(router_->CurrentPanel(), home_);
}

}  // namespace
