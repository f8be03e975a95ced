#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/currency/CurrencyModel.h"
#include "engine/ui/Element.h"
#include "gameplay/match/GameModeModel.h"
#include "menu/modeselection/GameModeButtonView.h"
#include "progression/ads/AdPurchaseModel.h"
#include "ui/screens/UIScreen.h"

namespace menu::modeselection {

// The mode selection screen: one button per catalogue mode, laid out left to right in
// catalogue order as big buttons and columns of small ones (consecutive small entries share
// a column, a big one ends it), inside a horizontal scroll view. Buttons are made the first
// time the screen opens and live as long as the scene.
class GameModeSelectionPanelView {
public:
    // Makes an element from a template layout ("menu_mode_small", "menu_mode_big", "menu_mode_column").
    using TemplateFactory = std::function<std::shared_ptr<engine::ui::Element>(std::string_view layout)>;

    static constexpr const char* kSmallButton = "menu_mode_small";
    static constexpr const char* kBigButton = "menu_mode_big";
    static constexpr const char* kSmallPanelsRoot = "menu_mode_column";

    // `screen` is the screen's widget; its element holds "Scroll" (a ScrollRect) whose content
    // is the buttons' root.
    GameModeSelectionPanelView(ui::screens::UIScreen& screen, TemplateFactory templates, engine::tween::TweenManager* tweens,
                               std::function<core::sdk::LanguageType()> language);

    ui::screens::UIScreen& Screen() const { return *screen_; }
    const std::map<std::string, std::unique_ptr<GameModeButtonView>>& GameModeButtons() const { return buttons_; }
    GameModeButtonView* ButtonOf(const std::string& id) const;
    engine::ui::Element* ButtonsRoot() const;
    engine::ui::Element* ScrollElement() const;

    void SetGameModes(const std::vector<gameplay::match::GameModeData>& modes, const core::currency::CurrencyModel& currency,
                      const progression::ads::AdPurchaseModel& adPurchases);
    // False (logged) for an entry without mode information or with an unsupported panel type.
    bool CreatePanel(const gameplay::match::GameModeData& gameMode);

private:
    void LayOut();

    ui::screens::UIScreen* screen_;
    TemplateFactory templates_;
    engine::tween::TweenManager* tweens_;
    std::function<core::sdk::LanguageType()> language_;
    std::map<std::string, std::unique_ptr<GameModeButtonView>> buttons_;
    // The roots under ButtonsRoot, left to right: a big button or a column of small ones.
    std::vector<std::shared_ptr<engine::ui::Element>> roots_;
    const gameplay::match::GameModeData* lastAddedMode_ = nullptr;
    engine::ui::Element* currentRoot_ = nullptr;
};

}  // namespace menu::modeselection
