#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/config/ScenesConfig.h"
#include "core/sceneswitch/IUiInputReceiver.h"
#include "core/sdk/Audio.h"
#include "engine/events/Event.h"
#include "platform/IInterstitialAd.h"

namespace core::sceneswitch {

// The only way to leave a scene after start-up: into a match, back to the menu, or a
// restart. One per scene. A scene switch starts once: while one is under way (waiting for
// its ad or offer, or already switching) further requests are ignored, and the step that
// continues after an interstitial runs at most once. The ad's close callback reaches this
// model and the input receiver only through weak handles, so it is harmless after the
// scene is gone.
class SceneSwitchModel : public std::enable_shared_from_this<SceneSwitchModel> {
public:
    static constexpr const char* kMenuPlacement = "menu";
    static constexpr const char* kRestartPlacement = "gameplay_restart";

    // `activeSceneName` gives the name of the scene to reload on a restart. `input` may be
    // null (no user interface in the scene).
    SceneSwitchModel(config::ScenesConfig scenes, std::shared_ptr<platform::IInterstitialAd> interstitial,
                     std::shared_ptr<sdk::Audio> audio, std::function<std::string()> activeSceneName,
                     std::weak_ptr<IUiInputReceiver> input = {});

    engine::Event<const std::string&> SwitchSceneRequest;
    engine::Event<const std::string&> PreSceneSwitch;
    engine::Event<> OnBeforeSwitchingToMenu;
    engine::Event<> CoreLoopEnded;

    // The scene name of the match to start, set by the menu's mode selection.
    std::string SelectedGameMode;

    void RequestStartGame();
    void RequestGoToMainMenu();
    void RequestRestartScene();

    // Final steps; the flag has no effect. Each runs only while no switch has been made.
    void GoToMainMenu(bool afterPopup = false);
    void GoToMenuAfterPopup(bool afterPopup = false);
    void RestartScene(bool afterPopup = false);
    void StartGame(bool afterPopup = false);

    // Continues a switch that waits for its interstitial (and an offer after it), once.
    void FinishInterstitialPopup();
    // The interstitial's close step: input back on, audio unpaused.
    void OnInterstitialAdFinished();

    bool IsSwitchUnderWay() const { return state_ != State::Idle; }
    bool HasSwitched() const { return state_ == State::Switched; }
    const config::ScenesConfig& Scenes() const { return scenes_; }

private:
    enum class State { Idle, Pending, Switched };

    // Marks a switch as under way; false (logged) when one already is.
    bool BeginRequest(const char* request);
    bool BeginFinalStep(const char* step);
    void ShowInterstitial(const char* placement, void (SceneSwitchModel::*continueWith)(bool));
    void SetInputEnabled(bool enabled);
    void Switch(const std::string& sceneName, bool endsCoreLoop);

    config::ScenesConfig scenes_;
    std::shared_ptr<platform::IInterstitialAd> interstitial_;
    std::shared_ptr<sdk::Audio> audio_;
    std::function<std::string()> activeSceneName_;
    std::weak_ptr<IUiInputReceiver> input_;
    std::function<void(bool)> interstitialPopupCallback_;
    State state_ = State::Idle;
};

}  // namespace core::sceneswitch
