#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/localization/LocalizedString.h"
#include "core/sdk/Language.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "gameplay/matchui/LeaderboardPlayerPanelView.h"
#include "gameplay/matchui/UiLookup.h"
#include "ui/screens/UIScreen.h"

namespace gameplay::matchui {

// The results panel, on the same element as its screen. Its modes (a plain game over, a
// race placement, a race time, both, or the leaderboard only after leaving from pause)
// choose the header, the stats rows and the buttons; the reward buttons come first, then
// the exit buttons (menu, restart), or OK alone in the leaderboard mode. Parts are found by
// name below its element; colours and the reward text are layout fields.
class GameOverPanelView final : public engine::ui::Widget {
public:
    // What the panel reads of the game, set once by its controller.
    struct Context {
        std::function<core::sdk::LanguageType()> language;
        std::function<bool()> leaderboardConnected;
        std::function<bool()> tutorialActive;
        std::function<bool()> rewardAdReady;
        // Starts filling the leaderboard rows; the panel has shown the area already.
        std::function<void()> refreshLeaderboard;
    };

    engine::Color DefeatColor{0.75f, 0.2f, 0.2f, 1.0f};
    engine::Color VictoryColor{0.2f, 0.65f, 0.3f, 1.0f};
    engine::Color ResultsColor{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Color PositiveRatingColor{0.3f, 0.85f, 0.4f, 1.0f};
    engine::Color ZeroRatingColor{0.85f, 0.85f, 0.85f, 1.0f};
    engine::Color NegativeRatingColor{0.9f, 0.3f, 0.3f, 1.0f};
    engine::Color PlayerRowColor{0.95f, 0.75f, 0.2f, 1.0f};
    // One "{0}" for the amount.
    core::localization::LocalizedString BaseRewardText{"+{0}", "+{0}", "+{0}", "+{0}"};

    void Bind();
    void SetContext(Context context) { context_ = std::move(context); }

    ui::screens::UIScreen* Screen() const { return Owner().GetWidget<ui::screens::UIScreen>(); }

    void GameOver(bool won, float reward, float rating);
    void FinishPlacement(int placement, float reward, float rating);
    void FinishTime(bool won, float seconds, float reward, float rating);
    void FinishTimeAndPlacement(int placement, float seconds, float reward, float rating);
    // After leaving from pause: the leaderboard and OK only.
    void Results();
    void SwitchToExitOptions();
    void SetReward(float reward);
    void SetRating(float rating);
    void HideMultiplyButton();
    void SetMultiplyInteractable(bool interactable);

    engine::ui::Button* SingleRewardButton() const { return singleReward_.Get(); }
    engine::ui::Button* MultiplyRewardButton() const { return multiplyReward_.Get(); }
    engine::ui::Button* GoToMenuButton() const { return goToMenu_.Get(); }
    engine::ui::Button* RestartButton() const { return restart_.Get(); }
    engine::ui::Button* OkButton() const { return ok_.Get(); }
    std::vector<LeaderboardPlayerPanelView>& LeaderboardRows() { return rows_; }
    engine::ui::Element* LeaderboardPanel() const { return leaderboardPanel_.Get(); }

    // "mm:ss.ff" of a race time (83.456 -> "01:23.45").
    static std::string FormatRaceTime(float seconds);
    // The rating's text and whether it is below, at or above zero (-1, 0, 1).
    static std::string FormatRating(float rating, int& sign);

private:
    enum class Header { Victory, Defeat, Finish, Results };

    void SetHeader(Header header);
    void GeneralActivate(float reward, float rating);
    void SetRewardButtons(bool on);
    void SetExitButtons(bool on);
    void ShowLeaderboard();
    void UpdateStatsPanel();
    core::sdk::LanguageType Language() const;

    Context context_;
    engine::ui::WidgetRef<engine::ui::Image> header_;
    ElementRef victoryTitle_, defeatTitle_, finishTitle_, resultsTitle_;
    ElementRef statsPanel_, placementPanel_, timePanel_, ratingPanel_, rewardPanel_, leaderboardPanel_;
    engine::ui::WidgetRef<engine::ui::Text> placementText_, timeText_, ratingText_, rewardText_;
    engine::ui::WidgetRef<engine::ui::Image> ratingIcon_;
    engine::ui::WidgetRef<engine::ui::Button> singleReward_, multiplyReward_, goToMenu_, restart_, ok_;
    std::vector<LeaderboardPlayerPanelView> rows_;
};

}  // namespace gameplay::matchui
