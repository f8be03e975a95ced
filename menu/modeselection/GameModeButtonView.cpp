/*
 * Drives a game mode button with three faces: Primary to select or buy, Secondary to choose
 * between two sub-modes, and Description. SetGameMode writes the texts and SetGameModeData the
 * locked state and prices, while Subscribe turns clicks into events or face changes. The
 * description opens and closes through TweenPanel, which squeezes the button to zero width, swaps
 * the face and widens it again. Selecting and buying are left to listeners, who receive the view
 * itself.
 */
#include "menu/modeselection/GameModeButtonView.h"

#include "engine/tween/Ease.h"
#include "engine/tween/UpdateType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/common/WidgetLookup.h"
#include "ui/purchase/PurchaseButtonsPanel.h"

namespace menu::modeselection {

using common::WidgetAt;

GameModeButtonView::GameModeButtonView(std::shared_ptr<engine::ui::Element> element, engine::tween::TweenManager* tweens)
    : element_(std::move(element)), tweens_(tweens) {}

GameModeButtonView::~GameModeButtonView() {
    // The flip must not outlive the button it scales.
    if (tween_.IsActive()) tween_.Kill();
}

void GameModeButtonView::SetGameMode(const core::config::GameModeInfoConfig& gameMode, core::sdk::LanguageType language) {
    // Just the address is kept, so the configuration has to outlive its use through this view.
    gameMode_ = &gameMode;
    const std::string& name = gameMode.Name.Value(language);
    if (auto* text = WidgetAt<engine::ui::Text>(element_.get(), "Primary/Title")) text->SetText(name);
    if (auto* text = WidgetAt<engine::ui::Text>(element_.get(), "Secondary/Title")) text->SetText(name);
    if (auto* text = WidgetAt<engine::ui::Text>(element_.get(), "Description/Text")) {
        text->SetText(gameMode.Description.Value(language));
    }
    if (auto* letter = WidgetAt<engine::ui::Text>(element_.get(), "Primary/Icon/Letter")) {
        letter->SetText(name.empty() ? std::string() : name.substr(0, 1));
    }
    // Both option labels are filled together, which takes two sub-modes. With none or one they
    // keep their earlier text, and a third sub-mode is not shown.
    if (gameMode.SubModes.size() > 1) {
        if (auto* text = WidgetAt<engine::ui::Text>(element_.get(), "Secondary/First/Text")) {
            text->SetText(gameMode.SubModes[0].Name.Value(language));
        }
        if (auto* text = WidgetAt<engine::ui::Text>(element_.get(), "Secondary/Second/Text")) {
            text->SetText(gameMode.SubModes[1].Name.Value(language));
        }
    }
}

void GameModeButtonView::SetGameModeData(const gameplay::match::GameModeData& data,
                                         const core::currency::CurrencyModel& currency, float adsWatched) {
    engine::ui::Element* locked = Find("Primary/Locked");
    engine::ui::Element* prices = Find("Primary/Prices");
    engine::ui::Element* select = Find("Primary/Select");
    auto* row = prices ? prices->GetWidget<ui::purchase::PurchaseButtonsPanel>() : nullptr;
    // All three parts are required before any is touched, so an incomplete layout is left as it
    // was instead of half updated. After this, exactly one of the price row and the Select button
    // is active.
    if (!locked || !row || !select) return;
    locked->SetActive(!data.Unlocked);
    prices->SetActive(!data.Unlocked);
    select->SetActive(data.Unlocked);
    row->SetPrices(&data.Prices(), currency, adsWatched, std::nullopt);
}

void GameModeButtonView::Subscribe(bool subscribe) {
    // Old connections go first, so subscribing again does not double the clicks, and unsubscribing
    // is this line alone.
    subscriptions_.Clear();
    if (!subscribe) return;
    auto onClick = [this](std::string_view path, std::function<void()> action) {
        if (auto* button = WidgetAt<engine::ui::Button>(element_.get(), path)) {
            subscriptions_ += button->onClick.Connect(std::move(action));
        }
    };
    // This only reports the click. Whether the Secondary face opens is the listener's decision,
    // through ActivateSecondaryPanel.
    onClick("Primary/Select", [this] { SelectButtonClick(*this); });
    onClick("Primary/Info", [this] { ActivateDescriptionPanel(); });
    onClick("Secondary/First", [this] { FirstOptionClick(*this); });
    onClick("Secondary/Second", [this] { SecondOptionClick(*this); });
    onClick("Secondary/Close", [this] { SwitchToPrimaryPanel(); });
    onClick("Description/Close", [this] { CloseDescriptionPanel(); });
    if (auto* row = WidgetAt<ui::purchase::PurchaseButtonsPanel>(element_.get(), "Primary/Prices")) {
        subscriptions_ += row->PurchaseButtonClick.Connect(
            [this](ui::purchase::PurchaseButton& button) { PurchaseButtonClick(*this, button); });
    }
}

// The callers below pass exactly one true, so one face shows at a time. A face absent from the
// layout is skipped.
void GameModeButtonView::ShowFaces(bool primary, bool secondary, bool description) {
    if (engine::ui::Element* face = Find("Primary")) face->SetActive(primary);
    if (engine::ui::Element* face = Find("Secondary")) face->SetActive(secondary);
    if (engine::ui::Element* face = Find("Description")) face->SetActive(description);
}

void GameModeButtonView::SwitchToPrimaryPanel() { ShowFaces(true, false, false); }
// Despite its name this swaps at once, like the SwitchTo methods; the two description methods
// after them are the ones that flip.
void GameModeButtonView::ActivateSecondaryPanel() { ShowFaces(false, true, false); }
void GameModeButtonView::SwitchToDescriptionPanel() { ShowFaces(false, false, true); }
// The callback holds a raw this and runs halfway through the flip, which is another reason for the
// destructor to kill a running tween.
void GameModeButtonView::ActivateDescriptionPanel() { TweenPanel([this] { SwitchToDescriptionPanel(); }); }
void GameModeButtonView::CloseDescriptionPanel() { TweenPanel([this] { SwitchToPrimaryPanel(); }); }
bool GameModeButtonView::IsFlipping() const { return tween_.IsActive(); }

void GameModeButtonView::TweenPanel(std::function<void()> callback) {
    // A request during a flip is dropped, not queued, and its callback never runs. This keeps two
    // sequences from driving the same scale.
    if (tween_.IsActive()) return;
    // Without a tween manager the face still changes, just without the animation.
    if (!tweens_) {
        callback();
        return;
    }
    // The accessors hold the element weakly, so a step that comes after its release does nothing,
    // and reading the scale then gives 1.
    std::weak_ptr<engine::ui::Element> weak = element_;
    auto scaleX = [weak](const float& x) {
        // y is read back and written unchanged, so the flip affects width alone.
        if (auto element = weak.lock()) element->SetLocalScale({x, element->Transform().localScale.y});
    };
    auto getX = [weak] {
        auto element = weak.lock();
        return element ? element->Transform().localScale.x : 1.0f;
    };
    tween_ = tweens_->CreateSequence();
    // The order of the steps hides the swap: the callback runs at x = 0, when neither face has any
    // width. A whole flip lasts twice TweenDuration, and IsFlipping is meant to cover both halves.
    tween_.Append(tweens_->To<float>(getX, scaleX, 0.0f, TweenDuration).SetEase(engine::tween::Ease::InCirc))
        .AppendCallback(std::move(callback))
        .Append(tweens_->To<float>(getX, scaleX, 1.0f, TweenDuration).SetEase(engine::tween::Ease::OutCirc))
        .SetUpdate(engine::tween::UpdateType::Unscaled)
        .SetOwner(element_);
}

}  // namespace menu::modeselection
