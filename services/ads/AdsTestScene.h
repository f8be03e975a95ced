#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "services/ads/AdButton.h"

namespace core::currency {
class CurrencyModel;
}
namespace platform {
class AnalyticsRecorder;
}

namespace services::ads {

// The developer scene "ads_test": an interstitial, a rewarded ad granting a fixed soft amount,
// banner top, bottom and hide, the house ad, "no ads", an AdButton, and the ads state and the recorded
// events as text. Sits on the object with the scene's "ads_test" canvas.
class AdsTestScene : public engine::scene::Component {
public:
    static constexpr float kRewardAmount = 100.0f;
    static constexpr const char* kPlacement = "menu_money";

    AdsTestScene(std::function<std::shared_ptr<core::currency::CurrencyModel>()> currency,
                 std::shared_ptr<platform::AnalyticsRecorder> recorder);

    int RewardsGranted() const { return rewardsGranted_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Connect(const char* name, std::function<void()> onClick);
    void ShowRewarded();
    void RefreshTexts();

    std::function<std::shared_ptr<core::currency::CurrencyModel>()> currency_;
    std::shared_ptr<platform::AnalyticsRecorder> recorder_;
    std::optional<AdButton> adButton_;
    engine::ConnectionList clicks_;
    int rewardsGranted_ = 0;
};

}  // namespace services::ads
