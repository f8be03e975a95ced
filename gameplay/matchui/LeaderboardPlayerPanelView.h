#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/matchui/UiLookup.h"

namespace gameplay::matchui {

// One row of the results panel's leaderboard: "Position", "Name" and "Score" labels over
// the row's background image, which turns to the player's colour on the player's own row.
class LeaderboardPlayerPanelView {
public:
    LeaderboardPlayerPanelView(engine::ui::Element& row, engine::Color playerColor);

    void SetEmptyInfo();
    void SetInfo(const std::string& position, const std::string& name, const std::string& score, bool isPlayer);

    engine::ui::Element* Row() const { return row_.Get(); }
    std::string PositionText() const;
    std::string NameText() const;
    bool IsPlayerRow() const { return isPlayer_; }

private:
    ElementRef row_;
    engine::ui::WidgetRef<engine::ui::Image> background_;
    engine::ui::WidgetRef<engine::ui::Text> position_;
    engine::ui::WidgetRef<engine::ui::Text> name_;
    engine::ui::WidgetRef<engine::ui::Text> score_;
    engine::Color normalColor_;
    engine::Color playerColor_;
    bool isPlayer_ = false;
};

}  // namespace gameplay::matchui
