/*
 * Mirrors the rewarded ad's global readiness onto one button element. OnEnable subscribes Refresh
 * to cooldown and language changes, and Refresh reads the current state afresh and writes it to
 * the widgets, so it can be called at any time.
 */
#include "services/ads/AdButton.h"

#include "core/utilities/GeneralExtensions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "services/ads/RewardAd.h"

namespace services::ads {

AdButton::AdButton(std::weak_ptr<engine::ui::Element> root, core::localization::LocalizedString notReadyBaseText,
                   std::shared_ptr<core::localization::LanguageUpdater> language)
    : root_(std::move(root)), notReadyBaseText_(std::move(notReadyBaseText)), language_(std::move(language)) {}

void AdButton::OnEnable() {
    // Dropping old connections first keeps a repeated OnEnable from refreshing twice per event.
    // The lambdas capture this, so the connections must go before the object does; the destructor
    // sees to that through OnDisable.
    connections_.Clear();
    connections_.Add(RewardAd::CooldownUpdated.Connect([this](float) { Refresh(); }));
    if (language_) connections_.Add(language_->LanguageChanged.Connect([this](core::sdk::LanguageType, int) { Refresh(); }));
    Refresh();
}

void AdButton::OnDisable() { connections_.Clear(); }

void AdButton::Refresh() {
    // The element is held weakly: once it is destroyed, a refresh does nothing.
    std::shared_ptr<engine::ui::Element> root = root_.lock();
    if (!root) return;
    const bool ready = RewardAd::IsReady();
    engine::ui::Button* button = root->GetWidget<engine::ui::Button>();
    if (!button) {
        if (engine::ui::Element* child = root->Find("Button")) button = child->GetWidget<engine::ui::Button>();
    }
    if (button) button->SetInteractable(ready);
    if (engine::ui::Element* panel = root->Find("ReadyPanel")) panel->SetActive(ready);
    if (engine::ui::Element* panel = root->Find("NotReadyPanel")) panel->SetActive(!ready);
    // While ready, the label sits in the hidden panel and keeps its old text.
    if (ready) return;
    if (engine::ui::Element* label = root->Find("NotReadyPanel/NotReadyText")) {
        if (auto* text = label->GetWidget<engine::ui::Text>()) {
            const std::string time = core::utilities::ToStringMinutesSeconds(RewardAd::Cooldown());
            // Without an updater the text is formatted in English.
            const core::sdk::LanguageType language =
                language_ ? language_->Current() : core::sdk::LanguageType::English;
            text->SetText(notReadyBaseText_.Format(language, time));
        }
    }
}

}  // namespace services::ads
