/*
 * Builds the mode buttons from templates and places them in the scroll view's content.
 * SetGameModes walks the modes in order, has CreatePanel make the buttons still missing, refreshes
 * every button it finds, and runs LayOut only if something was added. CreatePanel remembers the
 * last added mode and the current root between calls, so the order of calls decides which small
 * buttons share a column.
 */
#include "menu/modeselection/GameModeSelectionPanelView.h"

#include <spdlog/spdlog.h>

#include "engine/ui/ScrollRect.h"

namespace menu::modeselection {

namespace {

using core::rewards::ClaimableItemPanelType;

constexpr float kColumnGap = 24.0f;
constexpr float kButtonGap = 20.0f;

// No mode, or one without configuration, counts as None and so never continues a column.
ClaimableItemPanelType TypeOf(const gameplay::match::GameModeData* mode) {
    return mode && mode->Config() ? mode->Config()->PanelType : ClaimableItemPanelType::None;
}

}  // namespace

GameModeSelectionPanelView::GameModeSelectionPanelView(ui::screens::UIScreen& screen, TemplateFactory templates,
                                                       engine::tween::TweenManager* tweens,
                                                       std::function<core::sdk::LanguageType()> language)
    : screen_(&screen), templates_(std::move(templates)), tweens_(tweens), language_(std::move(language)) {}

engine::ui::Element* GameModeSelectionPanelView::ScrollElement() const { return screen_->Owner().Find("Scroll"); }

// Null when the screen has no "Scroll" element or that element has no ScrollRect; CreatePanel and
// LayOut both check for it.
engine::ui::Element* GameModeSelectionPanelView::ButtonsRoot() const {
    engine::ui::Element* scroll = ScrollElement();
    auto* rect = scroll ? scroll->GetWidget<engine::ui::ScrollRect>() : nullptr;
    return rect ? rect->Content() : nullptr;
}

GameModeButtonView* GameModeSelectionPanelView::ButtonOf(const std::string& id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second.get();
}

void GameModeSelectionPanelView::SetGameModes(const std::vector<gameplay::match::GameModeData>& modes,
                                              const core::currency::CurrencyModel& currency,
                                              const progression::ads::AdPurchaseModel& adPurchases) {
    bool created = false;
    for (const gameplay::match::GameModeData& mode : modes) {
        // CreatePanel stands left of the || so that it still runs after an earlier entry has set
        // the flag. A rejected entry gets no button and is tried again on the next call.
        if (!buttons_.contains(mode.ID())) created = CreatePanel(mode) || created;
        if (GameModeButtonView* button = ButtonOf(mode.ID())) {
            button->SetGameModeData(mode, currency, static_cast<float>(adPurchases.GetAdsWatchedForItem(mode.ID())));
        }
    }
    if (created) LayOut();
}

bool GameModeSelectionPanelView::CreatePanel(const gameplay::match::GameModeData& gameMode) {
    engine::ui::Element* buttonsRoot = ButtonsRoot();
    if (!gameMode.Config()) {
        spdlog::error("Mode selection: '{}' has no mode information; not shown", gameMode.ID());
        return false;
    }
    if (!buttonsRoot || !templates_) return false;
    const ClaimableItemPanelType type = gameMode.Config()->PanelType;
    const char* layout = nullptr;
    if (type == ClaimableItemPanelType::Big) {
        currentRoot_ = buttonsRoot;
        layout = kBigButton;
    } else if (type == ClaimableItemPanelType::Small) {
        // A column is opened unless the last added mode was small too. Small, Small, Big, Small
        // gives Column0 with two buttons, the big button, then Column2, as the number is the count
        // of roots so far. A rejected entry does not update the last added mode, so it does not
        // split a column.
        if (!lastAddedMode_ || TypeOf(lastAddedMode_) != ClaimableItemPanelType::Small) {
            std::shared_ptr<engine::ui::Element> column = templates_(kSmallPanelsRoot);
            column->SetName("Column" + std::to_string(roots_.size()));
            buttonsRoot->AddChild(column);
            column->SetActive(true);
            roots_.push_back(column);
            currentRoot_ = column.get();
        }
        layout = kSmallButton;
    } else {
        // The data check reports this at load; here the entry is left out.
        spdlog::error("Mode selection: '{}': {} (Parameter 'gameMode')", gameMode.ID(),
                      core::config::GameModeInfoConfig::kUnsupportedPanelTypeMessage);
        return false;
    }
    std::shared_ptr<engine::ui::Element> element = templates_(layout);
    // The name doubles as a mark: LayOut tells a big button's root from a column by finding its
    // name among the button ids.
    element->SetName(gameMode.ID());
    currentRoot_->AddChild(element);
    if (type == ClaimableItemPanelType::Big) roots_.push_back(element);
    auto button = std::make_unique<GameModeButtonView>(element, tweens_);
    button->SetGameMode(*gameMode.Config(), language_ ? language_() : core::sdk::LanguageType::English);
    button->SwitchToPrimaryPanel();
    element->SetActive(true);
    buttons_[gameMode.ID()] = std::move(button);
    // The pointer is read again on later calls, so the mode's data must stay at this address while
    // the view adds buttons.
    lastAddedMode_ = &gameMode;
    return true;
}

void GameModeSelectionPanelView::LayOut() {
    // Roots left to right from the content's left edge; a column's buttons top to bottom.
    float x = 0.0f;
    for (const auto& root : roots_) {
        root->SetAnchoredPosition({x, 0.0f});
        float y = 0.0f;
        // A big button's children are its own parts and must keep their places; only a column's
        // children are stacked.
        if (!buttons_.contains(root->Name())) {
            for (const auto& child : root->Children()) {
                // Y is negated to go downwards: with buttons 100 high and the gap of 20, they sit
                // at 0, -120 and -240.
                child->SetAnchoredPosition({0.0f, -y});
                y += child->Transform().sizeDelta.y + kButtonGap;
            }
        }
        x += root->Transform().sizeDelta.x + kColumnGap;
    }
    // The content is made as wide as the roots, including the gap after the last one: two roots
    // 300 wide give 2 * (300 + 24) = 648. Its height is kept.
    if (engine::ui::Element* content = ButtonsRoot()) content->SetSizeDelta({x, content->Transform().sizeDelta.y});
}

}  // namespace menu::modeselection
