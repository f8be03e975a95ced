#pragma once

#include <memory>

#include "core/menuservices/CurrencyCounterView.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/views/BaseUiView.h"
#include "ui/views/LocalizedText.h"

namespace ui::popup {

// One button slot of the popup; a click is raised with the slot and its index.
class PopupPanelButtonView : public views::BaseUiView {
public:
    engine::Event<PopupPanelButtonView&, int> Click;

    void Bind(engine::ui::Button* button, engine::ui::Image* background, views::LocalizedText* label);
    void InitializeIndex(int index) { index_ = index; }
    int Index() const { return index_; }

    engine::ui::Button* Button() const { return button_.Get(); }
    engine::ui::Image* BackgroundImage() const { return background_.Get(); }
    views::LocalizedText* Label() const { return label_.Get(); }

private:
    engine::ui::WidgetRef<engine::ui::Button> button_;
    engine::ui::WidgetRef<engine::ui::Image> background_;
    engine::ui::WidgetRef<views::LocalizedText> label_;
    engine::Connection click_;
    int index_ = 0;
};

// A slot that also shows an amount of one currency on its counter.
class PopupPanelCurrencyButtonView final : public PopupPanelButtonView {
public:
    // The counter draws its text on `counterLabel`.
    void BindCounter(std::shared_ptr<core::menuservices::CurrencyCounterView> counter, engine::ui::Text* counterLabel);
    core::config::CurrencyType CurrencyType() const {
        return counter_ ? counter_->CurrencyType() : core::config::CurrencyType::None;
    }
    core::menuservices::CurrencyCounterView* CurrencyCounter() const { return counter_.get(); }

private:
    std::shared_ptr<core::menuservices::CurrencyCounterView> counter_;
    engine::Connection counterText_;
};

}  // namespace ui::popup
