#pragma once

#include <string>

#include "core/localization/LocalizedString.h"
#include "core/sdk/Language.h"
#include "ui/purchase/PurchaseButton.h"

namespace progression::ads {

// The price button of an item paid with watched ads: "watched/needed" (2/5) while an ad is
// ready, the ad cooldown "mm:ss" otherwise, and clickable only while an ad is ready. It
// follows the ad's readiness and the language every frame it is shown.
class AdPurchaseButton final : public ui::purchase::PurchaseButton {
public:

    bool EnableFormatting = true;
    // Each a format with the one placeholder "{0}".
    core::localization::LocalizedString BaseAvailableText{"{0}", "{0}", "{0}", "{0}"};
    core::localization::LocalizedString BaseUnavailableText{"{0}", "{0}", "{0}", "{0}"};

    using PurchaseButton::SetPrice;
    void SetPrice(float price, float currencyAmount) override;
    void SetLanguage(core::sdk::LanguageType language) { language_ = language; }
    // "01:30" for 90 seconds.
    static std::string MinutesSeconds(float seconds);
    void UpdateButton(float cooldown);
    const std::string& PriceText() const { return priceText_; }

    void Update(float deltaSeconds) override;

private:
    std::string priceText_;
    core::sdk::LanguageType language_ = core::sdk::LanguageType::English;
    std::string shown_;
};

}  // namespace progression::ads
