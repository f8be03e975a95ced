/*
 * Fills and clears one leaderboard row through references to its labels and background. The
 * constructor looks these up once; later writes skip a widget that no longer exists, and reads of
 * it give an empty string.
 */
#include "gameplay/matchui/LeaderboardPlayerPanelView.h"

namespace gameplay::matchui {

namespace {

void Write(const engine::ui::WidgetRef<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

std::string Read(const engine::ui::WidgetRef<engine::ui::Text>& label) {
    engine::ui::Text* t = label.Get();
    return t != nullptr ? t->GetText() : std::string();
}

// Names come from other players: shown as plain text, without control characters.
std::string PlainText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Bytes from 0x80 up are kept, so UTF-8 letters stay intact, while a tab, a line break or 0x7F
    // is dropped: "A\nB" becomes "AB". The unsigned cast matters because where char is signed
    // those high bytes are negative and would fail the 0x20 test.
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) out.push_back(c);
    }
    return out;
}

}  // namespace

LeaderboardPlayerPanelView::LeaderboardPlayerPanelView(engine::ui::Element& row, engine::Color playerColor)
    : row_(&row), playerColor_(playerColor) {
    constexpr const char* kView = "LeaderboardPlayerPanelView";
    background_.Set(row.GetWidget<engine::ui::Image>());
    position_.Set(RequireWidget<engine::ui::Text>(&row, "Position", kView));
    name_.Set(RequireWidget<engine::ui::Text>(&row, "Name", kView));
    score_.Set(RequireWidget<engine::ui::Text>(&row, "Score", kView));
    // The layout's own colour is saved before any row is painted, so a row that showed the player
    // can return to it.
    if (engine::ui::Image* image = background_.Get()) normalColor_ = image->GetColor();
}

void LeaderboardPlayerPanelView::SetEmptyInfo() {
    Write(position_, "");
    Write(name_, "");
    Write(score_, "");
    isPlayer_ = false;
    if (engine::ui::Image* image = background_.Get()) image->SetColor(normalColor_);
}

void LeaderboardPlayerPanelView::SetInfo(const std::string& position, const std::string& name, const std::string& score,
                                         bool isPlayer) {
    Write(position_, position);
    Write(name_, PlainText(name));
    Write(score_, score);
    isPlayer_ = isPlayer;
    // Both cases set the colour, because a row may be reused for another participant after showing
    // the player.
    if (engine::ui::Image* image = background_.Get()) image->SetColor(isPlayer ? playerColor_ : normalColor_);
}

std::string LeaderboardPlayerPanelView::PositionText() const { return Read(position_); }
std::string LeaderboardPlayerPanelView::NameText() const { return Read(name_); }

}  // namespace gameplay::matchui
