/*
 * Drives a manual test screen for ads: named canvas buttons trigger the static ad services, and
 * two text elements show their state and the latest recorded events. Start wires the clicks and
 * the rewarded button, Update redraws by polling, and OnDestroy disconnects. Elements are looked
 * up by name, and a missing one disables just its own function.
 */
#include "services/ads/AdsTestScene.h"

#include <spdlog/fmt/fmt.h>

#include "core/currency/CurrencyModel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/kalden/Ads.h"
#include "services/kalden/AppLovinAds.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/world/CanvasComponent.h"
#include "platform/AnalyticsRecorder.h"
#include "services/ads/BannerAd.h"
#include "services/ads/DisableAdsService.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardAd.h"

namespace services::ads {

namespace {

const char* StateName(AdState state) {
    switch (state) {
        case AdState::None: return "None";
        case AdState::ShowingInProgress: return "ShowingInProgress";
        case AdState::Shown: return "Shown";
        case AdState::HidingInProgress: return "HidingInProgress";
        case AdState::Hidden: return "Hidden";
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer.
    return "?";
}

constexpr std::size_t kEventLines = 14;

}  // namespace

AdsTestScene::AdsTestScene(std::function<std::shared_ptr<core::currency::CurrencyModel>()> currency,
                           std::shared_ptr<platform::AnalyticsRecorder> recorder)
    : currency_(std::move(currency)), recorder_(std::move(recorder)) {}

// A missing canvas, element or Button widget makes this a silent no-op, so a scene may leave out
// buttons. The connection is kept in clicks_, which OnDestroy clears; that matters for handlers
// capturing this.
void AdsTestScene::Connect(const char* name, std::function<void()> onClick) {
    auto* canvas = GetGameObject().GetComponent<engine::world::CanvasComponent>();
    engine::ui::Element* element = canvas ? canvas->GetCanvas().FindByName(name) : nullptr;
    auto* button = element ? element->GetWidget<engine::ui::Button>() : nullptr;
    if (button) clicks_.Add(button->onClick.Connect(std::move(onClick)));
}

void AdsTestScene::Start() {
    Connect("InterstitialButton", [] { InterstitialAd::Show("menu", [] {}); });
    Connect("RewardedAdButton", [this] { ShowRewarded(); });
    Connect("BannerTopButton", [] { BannerAd::ShowTop(); });
    Connect("BannerBottomButton", [] { BannerAd::ShowBottom(); });
    Connect("BannerHideButton", [] { BannerAd::Hide(); });
    Connect("HouseAdButton", [] {
        // The house ad is offered by this one provider type, so with another provider, or none,
        // the cast gives null and the click does nothing.
        if (auto* provider = dynamic_cast<kalden::AppLovinAds*>(kalden::Ads::Provider()))
            provider->ShowLocalAd([] {}, "ads_test");
    });
    Connect("NoAdsButton", [] {
        if (!DisableAdsService::AreAdsDisabled()) DisableAdsService::DisableAds();
    });
    auto* canvas = GetGameObject().GetComponent<engine::world::CanvasComponent>();
    if (engine::ui::Element* element = canvas ? canvas->GetCanvas().FindByName("RewardedAdButton") : nullptr) {
        // Built in place because its event handlers capture its address. No language updater is
        // passed, so the cooldown label uses the English format.
        adButton_.emplace(element->weak_from_this(),
                          core::localization::LocalizedString("Реклама через {0}", "Next ad in {0}",
                                                              "Nächste Werbung in {0}", "Pub dans {0}"));
        adButton_->OnEnable();
    }
    RefreshTexts();
}

void AdsTestScene::ShowRewarded() {
    // The click is checked again here, independently of whether the button was drawn as
    // interactable.
    if (!RewardAd::IsReady()) return;
    std::function<std::shared_ptr<core::currency::CurrencyModel>()> currency = currency_;
    // The ad can outlast the scene, so the callback takes a handle and a copy of the currency
    // source instead of this. The currency is granted even if the scene is gone; the on-screen
    // counter rises only while the component exists.
    engine::scene::ComponentHandle<AdsTestScene> self = HandleAs<AdsTestScene>();
    RewardAd::Show(kPlacement, [currency, self] {
        // The model is looked up when the reward arrives, not when the ad starts, so the one
        // current at that moment is credited.
        std::shared_ptr<core::currency::CurrencyModel> model = currency ? currency() : nullptr;
        if (model) model->AddCurrency(core::config::CurrencyType::SoftCurrency, kRewardAmount, true);
        if (AdsTestScene* scene = self.Get()) ++scene->rewardsGranted_;
    });
}

void AdsTestScene::Update() {
    // Refreshing each frame keeps the countdown moving without relying on the cooldown event.
    if (adButton_) adButton_->Refresh();
    RefreshTexts();
}

void AdsTestScene::OnDestroy() {
    // Clicks go first, so no handler can run against a scene whose ad button has been reset.
    clicks_.Clear();
    adButton_.reset();
}

void AdsTestScene::RefreshTexts() {
    auto* canvas = GetGameObject().GetComponent<engine::world::CanvasComponent>();
    if (!canvas) return;
    std::shared_ptr<core::currency::CurrencyModel> model = currency_ ? currency_() : nullptr;
    // A missing model shows as a balance of 0, the same as an empty one.
    const float balance = model ? model->GetCurrencyAmount(core::config::CurrencyType::SoftCurrency) : 0.0f;
    if (engine::ui::Element* e = canvas->GetCanvas().FindByName("State")) {
        if (auto* text = e->GetWidget<engine::ui::Text>()) {
            text->SetText(fmt::format(
                "Interstitial ready: {} (cooldown {:.0f} s)\nRewarded ready: {} (cooldown {:.0f} s, visible {})\n"
                "Banner: {} enabled {}\nNo ads: {}\nSoft balance: {:.0f} (rewards granted {})",
                InterstitialAd::IsReady() ? "yes" : "no", InterstitialAd::Cooldown(), RewardAd::IsReady() ? "yes" : "no",
                RewardAd::Cooldown(), RewardAd::IsRewardedVisible() ? "yes" : "no", StateName(BannerAd::State()),
                BannerAd::IsEnabled() ? "yes" : "no", DisableAdsService::AreAdsDisabled() ? "yes" : "no", balance,
                rewardsGranted_));
        }
    }
    if (engine::ui::Element* e = canvas->GetCanvas().FindByName("Events")) {
        if (auto* text = e->GetWidget<engine::ui::Text>()) {
            std::string lines = "Recorded events (latest last):";
            if (recorder_) {
                const auto& records = recorder_->Records();
                // Picks the start of the last 14 records: with 20 recorded, `first` is 6 and
                // records 6 to 19 are shown. The size test comes first because the unsigned
                // subtraction would wrap with fewer than 14.
                const std::size_t first = records.size() > kEventLines ? records.size() - kEventLines : 0;
                for (std::size_t i = first; i < records.size(); ++i) {
                    // Empty parameters are left blank instead of being printed as an empty JSON
                    // value.
                    lines += fmt::format("\n{} {} {}", records[i].provider, records[i].name,
                                         records[i].parameters.empty() ? "" : records[i].parameters.dump());
                }
            }
            text->SetText(std::move(lines));
        }
    }
}

}  // namespace services::ads
