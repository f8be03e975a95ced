/*
 * Switches the results panel between its modes by showing and hiding parts of one layout and
 * filling their texts. Bind finds the parts and has to run before a mode is chosen. The match
 * modes share one activation step for rewards, rating and leaderboard, then set their own rows and
 * finally recompute the stats frame from the rows' flags. What depends on the game is asked
 * through the context's functions, each of which may be empty.
 */
#include "gameplay/matchui/GameOverPanelView.h"

#include <cmath>
#include <cstdio>

#include "core/utilities/GeneralExtensions.h"

namespace gameplay::matchui {

namespace {

constexpr const char* kView = "GameOverPanelView";

void SetText(const engine::ui::WidgetRef<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

void ShowButton(const engine::ui::WidgetRef<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.Get()) b->Owner().SetActive(shown);
}

// Reads the element's own active flag, so a hidden parent doesn't make a row count as hidden.
bool Shown(const ElementRef& element) {
    engine::ui::Element* e = element.Get();
    return e != nullptr && e->ActiveSelf();
}

}  // namespace

void GameOverPanelView::Bind() {
    engine::ui::Element* root = &Owner();
    header_.Set(RequireWidget<engine::ui::Image>(root, "Header", kView));
    victoryTitle_ = RequireElement(root, "VictoryTitle", kView);
    defeatTitle_ = RequireElement(root, "DefeatTitle", kView);
    finishTitle_ = RequireElement(root, "FinishTitle", kView);
    resultsTitle_ = RequireElement(root, "ResultsTitle", kView);
    statsPanel_ = RequireElement(root, "StatsPanel", kView);
    placementPanel_ = RequireElement(root, "PlacementPanel", kView);
    placementText_.Set(RequireWidget<engine::ui::Text>(root, "PlacementText", kView));
    timePanel_ = RequireElement(root, "TimePanel", kView);
    timeText_.Set(RequireWidget<engine::ui::Text>(root, "TimeText", kView));
    ratingPanel_ = RequireElement(root, "RatingPanel", kView);
    ratingText_.Set(RequireWidget<engine::ui::Text>(root, "RatingText", kView));
    ratingIcon_.Set(RequireWidget<engine::ui::Image>(root, "RatingIcon", kView));
    rewardPanel_ = RequireElement(root, "RewardPanel", kView);
    rewardText_.Set(RequireWidget<engine::ui::Text>(root, "RewardText", kView));
    singleReward_.Set(RequireWidget<engine::ui::Button>(root, "SingleRewardButton", kView));
    multiplyReward_.Set(RequireWidget<engine::ui::Button>(root, "MultiplyRewardButton", kView));
    goToMenu_.Set(RequireWidget<engine::ui::Button>(root, "GoToMenuButton", kView));
    restart_.Set(RequireWidget<engine::ui::Button>(root, "RestartButton", kView));
    ok_.Set(RequireWidget<engine::ui::Button>(root, "OkButton", kView));
    leaderboardPanel_ = RequireElement(root, "LeaderboardPanel", kView);
    // A second Bind starts the rows afresh. There is one row view per child of LeaderboardRows, so
    // the layout decides how many records the controller asks for.
    rows_.clear();
    if (engine::ui::Element* rows = RequireElement(root, "LeaderboardRows", kView)) {
        for (const auto& row : rows->Children()) rows_.emplace_back(*row, PlayerRowColor);
    }
}

core::sdk::LanguageType GameOverPanelView::Language() const {
    return context_.language ? context_.language() : core::sdk::LanguageType::English;
}

void GameOverPanelView::SetHeader(Header header) {
    if (engine::ui::Image* image = header_.Get()) {
        // Finish shares the victory colour but has a title of its own.
        image->SetColor(header == Header::Victory || header == Header::Finish ? VictoryColor
                        : header == Header::Defeat                              ? DefeatColor
                                                                                : ResultsColor);
    }
    SetShown(victoryTitle_.Get(), header == Header::Victory);
    SetShown(defeatTitle_.Get(), header == Header::Defeat);
    SetShown(finishTitle_.Get(), header == Header::Finish);
    SetShown(resultsTitle_.Get(), header == Header::Results);
}

void GameOverPanelView::SetRewardButtons(bool on) {
    ShowButton(singleReward_, on);
    // An empty rewardAdReady counts as no ad, and the single reward is then offered alone.
    const bool multiply = on && context_.rewardAdReady && context_.rewardAdReady();
    ShowButton(multiplyReward_, multiply);
    // An earlier press may have left the button disabled, so showing it enables it again.
    if (multiply) SetMultiplyInteractable(true);
}

void GameOverPanelView::SetExitButtons(bool on) {
    ShowButton(goToMenu_, on);
    const bool tutorial = context_.tutorialActive && context_.tutorialActive();
    // During the tutorial the menu is the only exit button.
    ShowButton(restart_, on && !tutorial);
}

void GameOverPanelView::GeneralActivate(float reward, float rating) {
    SetRewardButtons(true);
    SetExitButtons(false);
    // OK may still be showing from the leaderboard mode.
    ShowButton(ok_, false);
    SetReward(reward);
    SetRating(rating);
    ShowLeaderboard();
}

void GameOverPanelView::GameOver(bool won, float reward, float rating) {
    SetHeader(won ? Header::Victory : Header::Defeat);
    GeneralActivate(reward, rating);
    // GeneralActivate has already updated the stats frame once, from the old flags of these two
    // rows, so UpdateStatsPanel has to run again after they change.
    SetShown(timePanel_.Get(), false);
    SetShown(placementPanel_.Get(), false);
    UpdateStatsPanel();
}

void GameOverPanelView::FinishPlacement(int placement, float reward, float rating) {
    SetHeader(Header::Finish);
    GeneralActivate(reward, rating);
    SetShown(timePanel_.Get(), false);
    SetShown(placementPanel_.Get(), true);
    SetText(placementText_, core::utilities::ToStringOrdinal(placement, Language()));
    UpdateStatsPanel();
}

void GameOverPanelView::FinishTime(bool won, float seconds, float reward, float rating) {
    SetHeader(won ? Header::Victory : Header::Defeat);
    GeneralActivate(reward, rating);
    SetShown(placementPanel_.Get(), false);
    SetShown(timePanel_.Get(), true);
    SetText(timeText_, FormatRaceTime(seconds));
    UpdateStatsPanel();
}

void GameOverPanelView::FinishTimeAndPlacement(int placement, float seconds, float reward, float rating) {
    SetHeader(Header::Finish);
    GeneralActivate(reward, rating);
    SetShown(placementPanel_.Get(), true);
    SetText(placementText_, core::utilities::ToStringOrdinal(placement, Language()));
    SetShown(timePanel_.Get(), true);
    SetText(timeText_, FormatRaceTime(seconds));
    UpdateStatsPanel();
}

void GameOverPanelView::Results() {
    SetHeader(Header::Results);
    ShowLeaderboard();
    ShowButton(ok_, true);
    SetShown(timePanel_.Get(), false);
    SetShown(placementPanel_.Get(), false);
    SetShown(ratingPanel_.Get(), false);
    SetShown(rewardPanel_.Get(), false);
    SetRewardButtons(false);
    SetExitButtons(false);
    // With all three rows hidden, this hides the frame as well.
    UpdateStatsPanel();
}

// Reached from the single reward button and from a rewarded ad: the reward part goes away and the
// player may leave.
void GameOverPanelView::SwitchToExitOptions() {
    SetShown(rewardPanel_.Get(), false);
    SetRewardButtons(false);
    SetExitButtons(true);
}

void GameOverPanelView::SetReward(float reward) {
    SetShown(rewardPanel_.Get(), true);
    // Cut towards zero, not rounded: 25.9 shows as "+25" with the default text. An infinite or NaN
    // amount becomes 0, as converting it to an integer is undefined.
    const long long whole = std::isfinite(reward) ? static_cast<long long>(std::trunc(reward)) : 0;
    SetText(rewardText_, BaseRewardText.Format(Language(), std::to_string(whole)));
}

std::string GameOverPanelView::FormatRating(float rating, int& sign) {
    // The sign comes from the cut number, so text and colour agree: -0.7 becomes 0, sign 0 and
    // "+0", while -3.2 gives "-3" and sign -1.
    const long long r = std::isfinite(rating) ? static_cast<long long>(std::trunc(rating)) : 0;
    sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
    std::string text;
    if (r >= 0) text.push_back('+');
    text += std::to_string(r);
    return text;
}

void GameOverPanelView::SetRating(float rating) {
    const bool connected = context_.leaderboardConnected && context_.leaderboardConnected();
    const bool tutorial = context_.tutorialActive && context_.tutorialActive();
    SetShown(ratingPanel_.Get(), connected && !tutorial);
    int sign = 0;
    // FormatRating fills sign, so it has to run before the colour is chosen.
    SetText(ratingText_, FormatRating(rating, sign));
    const engine::Color color = sign < 0 ? NegativeRatingColor : (sign > 0 ? PositiveRatingColor : ZeroRatingColor);
    if (engine::ui::Text* text = ratingText_.Get()) text->SetColor(color);
    if (engine::ui::Image* icon = ratingIcon_.Get()) icon->SetColor(color);
    UpdateStatsPanel();
}

void GameOverPanelView::HideMultiplyButton() { ShowButton(multiplyReward_, false); }

void GameOverPanelView::SetMultiplyInteractable(bool interactable) {
    if (engine::ui::Button* button = multiplyReward_.Get()) button->SetInteractable(interactable);
}

void GameOverPanelView::ShowLeaderboard() {
    const bool connected = context_.leaderboardConnected && context_.leaderboardConnected();
    SetShown(leaderboardPanel_.Get(), connected);
    if (!connected) return;
    // Emptied before the refresh, so old names don't stay while records load, and rows beyond the
    // last record remain blank.
    for (LeaderboardPlayerPanelView& row : rows_) row.SetEmptyInfo();
    if (context_.refreshLeaderboard) context_.refreshLeaderboard();
}

void GameOverPanelView::UpdateStatsPanel() {
    // The frame is shown while at least one of these rows is, so callers change the rows first.
    SetShown(statsPanel_.Get(), Shown(placementPanel_) || Shown(timePanel_) || Shown(ratingPanel_));
}

std::string GameOverPanelView::FormatRaceTime(float seconds) {
    // Negative, NaN and infinite times count as zero.
    const double total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    // The small addition makes up for float error: 0.29f is stored as about 0.28999999, which
    // would floor to 28 hundredths; with it the result is 29.
    const long long hundredths = static_cast<long long>(std::floor(total * 100.0 + 1e-6));
    // Minutes wrap at an hour, so 3600 seconds prints as "00:00.00". Each field keeps two digits,
    // which makes 8 characters and the terminator in the buffer.
    const long long minutes = (hundredths / 6000) % 60;
    const long long secs = (hundredths / 100) % 60;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld.%02lld", minutes, secs, hundredths % 100);
    return buffer;
}

}  // namespace gameplay::matchui
