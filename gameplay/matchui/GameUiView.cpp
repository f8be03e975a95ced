/*
 * Looks up the six screen views by element name under this widget's own element, keeps a reference
 * to each, then binds those that were found. Lookup and binding are separate passes, so one
 * missing view doesn't stop the others from working.
 */
#include "gameplay/matchui/GameUiView.h"

#include <spdlog/spdlog.h>

#include "gameplay/matchui/UiLookup.h"

namespace gameplay::matchui {

namespace {

template <typename T>
bool Require(engine::ui::Element* root, const char* name, engine::ui::WidgetRef<T>& out) {
    // The reference is set before the screen check, so a view without a UIScreen on its element
    // makes the result false but is still bound later.
    T* view = RequireWidget<T>(root, name, "GameUiView");
    out.Set(view);
    if (view == nullptr) spdlog::error("GameUiView: '{}' lacks its view", name);
    if (view != nullptr && view->Owner().template GetWidget<ui::screens::UIScreen>() == nullptr) {
        spdlog::error("GameUiView: '{}' lacks its screen", name);
        return false;
    }
    return view != nullptr;
}

}  // namespace

bool GameUiView::Bind(engine::tween::TweenManager& tweens) {
    engine::ui::Element* root = &Owner();
    bool complete = Require(root, "Hud", hud_);
    // Require stands left of && so that it runs even after an earlier failure; the other way
    // round, the first missing view would leave the later references unset.
    complete = Require(root, "GameOverPanel", gameOverPanel_) && complete;
    complete = Require(root, "PausePanel", pausePanel_) && complete;
    complete = Require(root, "SettingsPanel", settingsPanel_) && complete;
    complete = Require(root, "GameOverAnimation", gameOverAnimation_) && complete;
    complete = Require(root, "ResurrectionPopup", resurrectionPopup_) && complete;
    if (GameHudView* v = hud_.Get()) v->Bind();
    if (GameOverPanelView* v = gameOverPanel_.Get()) v->Bind();
    if (PausePanelView* v = pausePanel_.Get()) v->Bind();
    if (SettingsPanelView* v = settingsPanel_.Get()) v->Bind();
    if (GameOverAnimationView* v = gameOverAnimation_.Get()) v->Bind(tweens);
    if (ResurrectionPopupView* v = resurrectionPopup_.Get()) v->Bind();
    return complete;
}

}  // namespace gameplay::matchui
