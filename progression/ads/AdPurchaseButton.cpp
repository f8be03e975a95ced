/*
 * Switches a button's label between ad progress and remaining cooldown. A price change and each
 * frame both end in UpdateButton, which reads the ad's readiness afresh.
 */
#include "progression/ads/AdPurchaseButton.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Button.h"
#include "services/ads/RewardAd.h"

namespace progression::ads {

void AdPurchaseButton::SetPrice(float price, float currencyAmount) {
    // Fractions are cut off: a price of 5 with 2 ads watched gives "2/5".
    priceText_ = std::to_string(static_cast<long long>(currencyAmount)) + "/" + std::to_string(static_cast<long long>(price));
    SetBackground(price > currencyAmount ? NotEnoughCurrencyColor : EnoughCurrencyColor);
    UpdateButton(services::ads::RewardAd::Cooldown());
}

std::string AdPurchaseButton::MinutesSeconds(float seconds) {
    // NaN, infinity and negative times count as 0, since converting such a float to an integer may
    // be undefined. 90.9 becomes 90, shown as "01:30".
    const long long whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return buffer;
}

void AdPurchaseButton::UpdateButton(float cooldown) {
    const bool ready = services::ads::RewardAd::IsReady();
    SetButtonInteractable(ready && Interactable());
    std::string text;
    // A button that is not interactable keeps its price text even during a cooldown.
    if (ready || !Interactable()) {
        text = EnableFormatting ? BaseAvailableText.Format(language_, priceText_) : priceText_;
    } else {
        const std::string time = MinutesSeconds(cooldown);
        text = EnableFormatting ? BaseUnavailableText.Format(language_, time) : time;
    }
    // Runs every frame, so the label is touched only when its text really changed.
    if (text != shown_) {
        shown_ = text;
        SetPriceText(text);
    }
}

void AdPurchaseButton::Update(float /*deltaSeconds*/) { UpdateButton(services::ads::RewardAd::Cooldown()); }

}  // namespace progression::ads
