/*
 * Keeps references to the popup's widgets next to the callbacks that their clicks run. Setup comes
 * first and is done once: bind the header and message, then add the slots. After that each use is
 * a chain of calls on the same panel, every one returning the panel itself. Widgets are looked up
 * at each call, and one that is missing is passed over.
 */
#pragma once

#include <functional>
#include <vector>

#include "core/config/CurrencyType.h"
#include "core/localization/LocalizedString.h"
#include "engine/events/Connection.h"
#include "engine/math/Color.h"
#include "ui/popup/PopupPanelButtonView.h"
#include "ui/views/BaseUiView.h"
#include "ui/views/CompositeImage.h"
#include "ui/views/LocalizedText.h"

namespace ui::popup {

// The menu's one message popup, filled in on the spot by chained calls: a header, an
// optional message and a few buttons in design-time slots. Each Show starts afresh
// (the header text excepted). A click only runs its slot's callback; OK and Cancel close.
class PopupPanelView final : public views::BaseUiView {
public:
    using Callback = std::function<void()>;

    // Show reads the two header colours and the button calls read the button colours when they
    // run, so a change here takes effect from the next such call.
    engine::Color DefaultHeaderColor = engine::Color::White();
    engine::Color DefaultHeaderTextColor = engine::Color::White();
    engine::Color DefaultButtonColor = engine::Color::White();
    engine::Color CancelButtonColor{0.6f, 0.6f, 0.6f, 1.0f};
    // AddOkButton and AddCancelButton pass these texts on when called, so they have to be set
    // before then.
    core::localization::LocalizedString OkButtonText;
    core::localization::LocalizedString CancelButtonText;

    void BindHeader(views::CompositeImage* headerImages, views::LocalizedText* headerText);
    void BindMessage(views::LocalizedText* messageText);
    // The slots, in their design-time order; each gets its index here.
    void AddButtonSlot(PopupPanelButtonView* slot);
    // The slot's currency is read from its counter when a button is added, so BindCounter may
    // follow this call but must come before AddCurrencyButton.
    void AddCurrencyButtonSlot(PopupPanelCurrencyButtonView* slot);

    PopupPanelView& Show();
    PopupPanelView& Hide();
    PopupPanelView& SetHeaderColor(const engine::Color& color);
    PopupPanelView& SetHeaderText(const core::localization::LocalizedString& text);
    PopupPanelView& SetHeaderTextColor(const engine::Color& color);
    PopupPanelView& SetMessageText(const core::localization::LocalizedString& text);
    PopupPanelView& AddButton(Callback callback, const core::localization::LocalizedString& text);
    PopupPanelView& AddButton(Callback callback, const engine::Color& color,
                              const core::localization::LocalizedString& text);
    PopupPanelView& AddCurrencyButton(Callback callback, const core::localization::LocalizedString& text,
                                      float currencyCount, core::config::CurrencyType currencyType);
    PopupPanelView& AddCurrencyButton(Callback callback, const engine::Color& color,
                                      const core::localization::LocalizedString& text, float currencyCount,
                                      core::config::CurrencyType currencyType);
    PopupPanelView& AddOkButton();
    PopupPanelView& AddCancelButton();

    bool IsShown() const { return Owner().ActiveSelf(); }
    // -1 when no ordinary button was added since Show; currency buttons don't count.
    int LastActiveButtonIndex() const { return lastActiveButtonIndex_; }

private:
    void FillSlot(PopupPanelButtonView& slot, const engine::Color& color, const core::localization::LocalizedString& text);
    void OnButtonClick(int index);
    void OnCurrencyButtonClick(int index);

    engine::ui::WidgetRef<views::CompositeImage> headerImages_;
    engine::ui::WidgetRef<views::LocalizedText> headerText_;
    engine::ui::WidgetRef<views::LocalizedText> messageText_;
    std::vector<engine::ui::WidgetRef<PopupPanelButtonView>> buttons_;
    std::vector<engine::ui::WidgetRef<PopupPanelCurrencyButtonView>> currencyButtons_;
    // Entry i belongs to buttons_[i], so the two must grow together. An empty entry means that a
    // click on the slot does nothing.
    std::vector<Callback> buttonCallbacks_;
    std::vector<Callback> currencyButtonCallbacks_;
    // Slots 0 up to this index are filled; it stays below the size of buttons_.
    int lastActiveButtonIndex_ = -1;
    // The connected handlers capture `this`, so they must not outlive the panel.
    engine::ConnectionList clicks_;
};

}  // namespace ui::popup
