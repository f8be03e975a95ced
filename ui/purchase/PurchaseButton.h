#pragma once

#include <string>

#include "core/config/CurrencyType.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/views/BaseUiView.h"

namespace ui::purchase {

// One button of a price row: the price in its currency on a background that says whether
// the player has enough. Clicks are re-raised as OnClick; what a click does is the owner's.
class PurchaseButton : public views::BaseUiView {
public:
    engine::Event<PurchaseButton&> OnClick;

    core::config::CurrencyType CurrencyType = core::config::CurrencyType::None;
    engine::Color EnoughCurrencyColor = engine::Color::White();
    engine::Color NotEnoughCurrencyColor{0.85f, 0.3f, 0.3f, 1.0f};

    // The clickable button, its background and its price label; the button's interactable
    // state becomes the wanted one.
    void Bind(engine::ui::Button* button, engine::ui::Image* background, engine::ui::Text* text);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // The text on the label as it is.
    void SetPriceText(const std::string& text);
    // Label: the price cut to a whole number; background: not-enough when price > owned.
    // The interactable state stays as it is: the owner reports a shortfall.
    virtual void SetPrice(float price, float currencyAmount);
    virtual void SetPrice(float price);

    engine::ui::Button* Button() const { return button_.Get(); }
    engine::ui::Text* Text() const { return text_.Get(); }
    engine::ui::Image* ButtonBackground() const { return background_.Get(); }

protected:
    void SetBackground(const engine::Color& color);
    void SetButtonInteractable(bool on);

private:
    engine::ui::WidgetRef<engine::ui::Button> button_;
    engine::ui::WidgetRef<engine::ui::Image> background_;
    engine::ui::WidgetRef<engine::ui::Text> text_;
    engine::Connection click_;
    bool interactable_ = true;
};

// The gears kind: "owned/needed" and not interactable while short; otherwise its "enough"
// panel carries the content.
class GearsPurchaseButton final : public PurchaseButton {
public:
    void BindPanels(engine::ui::Element* notEnoughPanel, engine::ui::Element* enoughPanel);
    using PurchaseButton::SetPrice;
    void SetPrice(float price, float currencyAmount) override;

private:
    std::weak_ptr<engine::ui::Element> notEnoughPanel_;
    std::weak_ptr<engine::ui::Element> enoughPanel_;
};

}  // namespace ui::purchase
