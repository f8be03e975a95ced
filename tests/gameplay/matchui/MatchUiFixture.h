/*
 * Loads the real match layout onto a canvas and wires the match screens to core models, so that
 * tests can click, read texts and step time without a window. SetUp builds the canvas, the view
 * and the models; a test then calls BuildManager to create the panel controllers and the manager
 * over them. Time moves only through Frame, which drives timers and tweens. Scene loads and the
 * closing of an ad are captured in members instead of being carried out.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/currency/CurrencyModel.h"
#include "core/gametime/PauseModel.h"
#include "core/participants/TutorialModel.h"
#include "core/progressionservices/RatingModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "core/stats/GameStatsModel.h"
#include "core/timers/FrameTime.h"
#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/WidgetRegistry.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/matchui/GameUiManager.h"
#include "gameplay/matchui/GameUiView.h"
#include "gameplay/matchui/MatchUiWidgetKinds.h"
#include "gameplay/matchui/ResurrectionPopupController.h"
#include "ui/layout/UiWidgetKinds.h"

namespace gameplay::matchui::testing {

// The match canvas of assets/ui/match_ui.json at 1280x720 with its whole controller set
// over real core models; the ad layer is unbound (no ad is ready).
class MatchUiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the widget kinds are registered, since they are given these services.
        services_.tweens = &tweens_;
        registry_ = engine::ui::WidgetRegistry::WithStandardWidgets();
        ui::layout::RegisterUiWidgetKinds(registry_, services_);
        // Both sets of widget kinds must be in the registry before the layout is loaded, because
        // the loader creates widgets from it.
        RegisterMatchUiWidgetKinds(registry_);
        engine::ui::LayoutLoader loader(registry_);
        canvas_.SetScreenSize({1280.0f, 720.0f});
        events_.AddCanvas(canvas_);
        canvas_.Root().AddChild(loader.LoadAsset(CP_ASSETS_DIR, "match_ui"));
        // Layout errors are reported one by one without stopping, so a single run lists them all.
        for (const std::string& error : loader.Errors()) ADD_FAILURE() << error;
        // Runs after the loaded tree has been attached to the canvas root and before the view is
        // looked up and bound.
        ui::layout::RunLayoutReady(canvas_.Root());
        view_ = canvas_.Root().Child(0).GetWidget<GameUiView>();
        // A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_NE(view_, nullptr);
        ASSERT_TRUE(view_->Bind(tweens_));

        // The configuration is filled in before the models below, as the resurrection model is
        // given its part of it on construction.
        config_->TimeBeforeWinSeconds = 1.5f;
        config_->TimeBeforeLoseSeconds = 1.0f;
        config_->ResurrectionConfig = {true, 5.0f, 2.0f, 1};
        matchState_ = std::make_shared<core::state::MatchStateModel>(config_, std::make_shared<core::stats::GameStatsModel>(),
                                                                     timerFactory_,
                                                                     std::make_shared<core::state::NullMatchStartReporter>());
        core::config::ScenesConfig scenes;
        scenes.MainMenuSceneName = "menu";
        sceneSwitch_ = std::make_shared<core::sceneswitch::SceneSwitchModel>(
            scenes, nullptr, std::make_shared<core::sdk::Audio>(), [] { return std::string("mode_sumo"); });
        // Requested scene names are only collected, so a test can check where the game would have
        // gone.
        switchHooks_ += sceneSwitch_->SwitchSceneRequest.Connect([this](const std::string& name) { loads_.push_back(name); });
        // As the scene's switch controller does when no offer is due.
        switchHooks_ += sceneSwitch_->OnBeforeSwitchingToMenu.Connect([this] { sceneSwitch_->GoToMenuAfterPopup(false); });
        // The ad is two callbacks: the first reads adReady_ whenever it is asked, the second keeps
        // the closed callback. The ad counts as closed only when the test calls adClose_.
        resurrection_ = std::make_shared<match::ResurrectionModel>(
            config_->ResurrectionConfig, timerFactory_,
            match::ResurrectionAd{[this] { return adReady_; },
                                  [this](std::function<void()> closed) { adClose_ = std::move(closed); }});
    }

    // Separate from SetUp, so a test can change the configuration or the models before any
    // controller sees them. It needs the bound view and the models from SetUp.
    void BuildManager() {
        GameOverPanelController::Services s;
        s.sceneSwitch = sceneSwitch_;
        s.currency = currency_;
        s.rating = rating_;
        s.matchResult = matchResult_;
        s.gameModeConfig = config_;
        s.tutorial = tutorial_;
        gameOver_ = std::make_shared<GameOverPanelController>(*view_->GameOverPanel(), s);
        GameUiManager::Panels panels;
        panels.gameOver = gameOver_;
        panels.pause = std::make_shared<PausePanelController>(bus_, *view_->PausePanel(), tutorial_);
        panels.settings = std::make_shared<SettingsPanelController>(*view_, nullptr, bus_);
        // The HUD's callback toggles the pause model, so calling it a second time resumes the
        // game.
        panels.hud = std::make_shared<GameHudController>(*view_->Hud(), [this] { pause_->SetPaused(!pause_->Paused()); });
        // Popup, banner and game over panel are also kept as members, so tests can reach them
        // beside the manager.
        popup_ = std::make_shared<ResurrectionPopupController>(*view_->ResurrectionPopup(), resurrection_, matchState_,
                                                               matchResult_);
        panels.resurrectionPopup = popup_;
        banner_ = std::make_shared<GameOverAnimationController>(*view_->GameOverAnimation(), config_);
        panels.gameOverAnimation = banner_;
        manager_ = std::make_shared<GameUiManager>(bus_, panels, matchState_, matchResult_, sceneSwitch_, pause_);
        // Initialize comes before PostInitialize, the two start steps that the manager expects its
        // owner to call.
        manager_->Initialize();
        manager_->PostInitialize();
    }

    void TearDown() override {
        // Null when the test never called BuildManager. The manager goes first, while the
        // resurrection model its popup works with is still in use.
        if (manager_) manager_->Dispose();
        resurrection_->Dispose();
    }

    // One frame of `unscaled` real seconds at the time scale `scale`: timers, then tweens.
    void Frame(float unscaled, float scale = 1.0f) {
        // Pending changes to the timer list are applied before it is copied, so they count in this
        // frame.
        timers_->ApplyQueues();
        // Carries scaled and real time side by side: Frame(0.5, 0) gives 0 scaled and 0.5 real
        // seconds, which is how a paused game is stepped.
        const core::timers::FrameTime frame{unscaled * scale, unscaled};
        // Iterates over a copy, because a tick may change the model's list. The copied shared
        // pointers also keep each timer alive until the loop ends.
        for (const auto& timer : std::vector<std::shared_ptr<core::timers::Timer>>(timers_->Timers())) timer->Tick(frame);
        tweens_.Update(unscaled * scale, unscaled);
    }

    // An element is shown only if all its parents are active too. An unknown path counts as not
    // shown, so a mistyped path looks like a hidden screen.
    bool Shown(const char* path) {
        engine::ui::Element* e = canvas_.Find(path);
        return e != nullptr && e->ActiveInHierarchy();
    }
    std::string Text(const char* path) { return driver_.TextOf(path); }
    bool Click(const char* path) { return driver_.Click(path); }

    // The one screen shown, by name.
    std::string ShownScreen() {
        // If several screens are up, their names are joined in list order, for example
        // "Hud+PausePanel", so a comparison with one name fails and shows the extra screen. With
        // none shown the result is empty.
        std::string shown;
        for (const char* name : {"Hud", "ResurrectionPopup", "GameOverAnimation", "GameOverPanel", "PausePanel", "SettingsPanel"}) {
            if (Shown((std::string("MatchUi/") + name).c_str())) shown += (shown.empty() ? "" : "+") + std::string(name);
        }
        return shown;
    }

    engine::tween::TweenManager tweens_;
    ui::layout::UiServices services_;
    engine::ui::WidgetRegistry registry_;
    engine::ui::Canvas canvas_;
    engine::ui::EventSystem events_;
    // Built from the canvas and the event system, so it must be declared after both.
    engine::ui::UiDriver driver_{canvas_, events_};
    // Points into the canvas's element tree and is not owned here.
    GameUiView* view_ = nullptr;

    std::shared_ptr<core::timers::TimerModel> timers_ = std::make_shared<core::timers::TimerModel>();
    // Needs timers_ to be initialized first. Frame ticks that same model, so timers made by this
    // factory advance with it.
    std::shared_ptr<core::timers::TimerFactory> timerFactory_ = std::make_shared<core::timers::TimerFactory>(timers_);
    std::shared_ptr<match::BaseGameModeConfig> config_ = std::make_shared<match::BaseGameModeConfig>();
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<core::state::MatchResultModel> matchResult_ = std::make_shared<core::state::MatchResultModel>();
    std::shared_ptr<core::gametime::PauseModel> pause_ = std::make_shared<core::gametime::PauseModel>();
    // Uses an in-memory store, so balances do not carry over between tests.
    std::shared_ptr<core::currency::CurrencyModel> currency_ = std::make_shared<core::currency::CurrencyModel>(
        std::make_shared<core::config::CurrencyConfigList>(),
        std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory()));
    std::shared_ptr<core::progressionservices::RatingModel> rating_ =
        std::make_shared<core::progressionservices::RatingModel>();
    std::shared_ptr<core::participants::TutorialModel> tutorial_ = std::make_shared<core::participants::TutorialModel>();
    std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::shared_ptr<GameUIEventBus> bus_ = std::make_shared<GameUIEventBus>();
    std::shared_ptr<match::ResurrectionModel> resurrection_;
    // Read at each query, so a test can change it at any moment.
    bool adReady_ = true;
    // Empty until the resurrection model has asked for an ad, so call it only after that.
    std::function<void()> adClose_;

    std::shared_ptr<GameOverPanelController> gameOver_;
    std::shared_ptr<ResurrectionPopupController> popup_;
    std::shared_ptr<GameOverAnimationController> banner_;
    std::shared_ptr<GameUiManager> manager_;
    std::vector<std::string> loads_;
    // Declared last and so destroyed first, before the members that its handlers use.
    engine::ConnectionList switchHooks_;
};

}  // namespace gameplay::matchui::testing
