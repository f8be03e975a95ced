/*
 * Shows a rewarded ad on the player's request, fills the nitro tank when the reward arrives, and
 * pauses the match if the ad is still open after a delay. The closed_ flag links the close
 * callback to the delay timer. The ad callbacks reach this object through a weak token that
 * Dispose drops, so a callback arriving later does nothing.
 */
#include "gameplay/abilities/CarNitroRewardAdController.h"

#include "gameplay/abilities/ICar.h"
#include "gameplay/abilities/ICarNitro.h"

namespace gameplay::abilities {

CarNitroRewardAdController::CarNitroRewardAdController(std::shared_ptr<input::InputProviderModel> inputModel,
                                                       std::shared_ptr<core::gametime::PauseModel> pauseModel,
                                                       std::shared_ptr<core::participants::PlayerModel> playerModel,
                                                       std::shared_ptr<IRewardedAds> ads,
                                                       std::shared_ptr<core::timers::TimerFactory> timers)
    : inputModel_(std::move(inputModel)),
      pauseModel_(std::move(pauseModel)),
      playerModel_(std::move(playerModel)),
      ads_(std::move(ads)),
      timers_(std::move(timers)),
      self_(std::make_shared<CarNitroRewardAdController*>(this)) {
    adInput_ = inputModel_->OnNitroAdInput().Connect([this] { OnNitroAdInput(); });
}

void CarNitroRewardAdController::Dispose() {
    adInput_.Disconnect();
    pauseDelayFinished_.Disconnect();
    pauseDelay_.Reset();
    self_.reset();
}

void CarNitroRewardAdController::OnNitroAdInput() {
    if (!ads_ || !ads_->IsReady()) return;
    // Cleared before Show, because the close callback may run inside that call and the flag is
    // read right after it.
    closed_ = false;
    std::weak_ptr<CarNitroRewardAdController*> weak = self_;
    ads_->Show(
        kPlacement,
        [weak] {
            if (auto self = weak.lock()) (*self)->OnReward();
        },
        [weak] {
            if (auto self = weak.lock()) (*self)->OnClose();
        });
    // An ad that closed before the delay ran out must not leave the match paused.
    if (closed_ || !timers_) return;
    // A timer left from an earlier ad is unhooked first, so it cannot pause the match for this
    // one.
    pauseDelayFinished_.Disconnect();
    pauseDelay_ = timers_->Create(kPauseDelay, true);
    pauseDelayFinished_ = pauseDelay_->TimerFinished.Connect([this] {
        if (!closed_) pauseModel_->SetPaused(true);
    });
    pauseDelay_->Start();
}

// The player is looked up when the reward arrives, so the current car gets the refill; a player
// that is not an ICar, or has no nitro, gets nothing.
void CarNitroRewardAdController::OnReward() {
    const std::shared_ptr<core::participants::IGameParticipant>& player = playerModel_->Player();
    auto* car = dynamic_cast<ICar*>(player.get());
    if (car == nullptr) return;
    if (ICarNitro* nitro = car->Nitro()) nitro->RestoreNitro();
}

void CarNitroRewardAdController::OnClose() {
    // Set whether or not a reward was given; a delay still running then finds the ad closed and
    // does not pause.
    closed_ = true;
    pauseModel_->SetPaused(false);
}

}  // namespace gameplay::abilities
