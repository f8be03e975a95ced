#pragma once

#include <functional>
#include <memory>

#include "core/config/GameModeInfoConfig.h"
#include "core/currency/CurrencyModel.h"
#include "core/sdk/Language.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Element.h"
#include "gameplay/match/GameModeModel.h"
#include "ui/purchase/PurchaseButton.h"

namespace menu::modeselection {

// One mode's button on the mode selection, made from a template with three faces:
//   Primary: Title, Icon/Letter, Info (the "?"), Select, Locked, Prices (a price row)
//   Secondary (the sub-mode choice): Title, Close, First/Text, Second/Text
//   Description: Text, Close
// The description opens and closes with a flip: the button's width shrinks to 0, the face
// changes, and it grows back, on unscaled time.
class GameModeButtonView {
public:
    static constexpr float kDefaultTweenDuration = 0.25f;

    GameModeButtonView(std::shared_ptr<engine::ui::Element> element, engine::tween::TweenManager* tweens);
    ~GameModeButtonView();
    GameModeButtonView(const GameModeButtonView&) = delete;
    GameModeButtonView& operator=(const GameModeButtonView&) = delete;

    engine::Event<GameModeButtonView&> SelectButtonClick;
    engine::Event<GameModeButtonView&> FirstOptionClick;
    engine::Event<GameModeButtonView&> SecondOptionClick;
    engine::Event<GameModeButtonView&, ui::purchase::PurchaseButton&> PurchaseButtonClick;

    float TweenDuration = kDefaultTweenDuration;

    const core::config::GameModeInfoConfig* GameMode() const { return gameMode_; }
    engine::ui::Element& Element() const { return *element_; }

    void SetGameMode(const core::config::GameModeInfoConfig& gameMode, core::sdk::LanguageType language);
    // Locked: the lock and the prices (ads watched against the Ad price); unlocked: Select.
    void SetGameModeData(const gameplay::match::GameModeData& data, const core::currency::CurrencyModel& currency,
                         float adsWatched);
    void Subscribe(bool subscribe);

    void SwitchToPrimaryPanel();
    void ActivateSecondaryPanel();
    void SwitchToDescriptionPanel();
    void ActivateDescriptionPanel();
    void CloseDescriptionPanel();
    bool IsFlipping() const;

private:
    void TweenPanel(std::function<void()> callback);
    void ShowFaces(bool primary, bool secondary, bool description);
    engine::ui::Element* Find(std::string_view path) const { return element_->Find(path); }

    std::shared_ptr<engine::ui::Element> element_;
    engine::tween::TweenManager* tweens_;
    const core::config::GameModeInfoConfig* gameMode_ = nullptr;
    engine::tween::Sequence tween_;
    engine::ConnectionList subscriptions_;
};

}  // namespace menu::modeselection
