#pragma once

#include <memory>

#include "core/gametime/PauseModel.h"
#include "core/participants/BasePlayerModel.h"
#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/abilities/IRewardedAds.h"
#include "gameplay/input/InputProviderModel.h"

namespace gameplay::abilities {

// Refills the player's nitro for a rewarded ad, asked for by the nitro-ad input: the match
// pauses a moment after the ad starts and resumes when it closes. The reward fills the tank
// of the player's car when it has nitro.
class CarNitroRewardAdController final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    static constexpr const char* kPlacement = "game_nitro_unlock";
    // Game seconds between the show and the pause.
    static constexpr float kPauseDelay = 0.01f;

    CarNitroRewardAdController(std::shared_ptr<input::InputProviderModel> inputModel,
                               std::shared_ptr<core::gametime::PauseModel> pauseModel,
                               std::shared_ptr<core::participants::PlayerModel> playerModel,
                               std::shared_ptr<IRewardedAds> ads, std::shared_ptr<core::timers::TimerFactory> timers);
    ~CarNitroRewardAdController() override { Dispose(); }

    void Initialize() override {}
    void Dispose() override;

private:
    void OnNitroAdInput();
    void OnReward();
    void OnClose();

    std::shared_ptr<input::InputProviderModel> inputModel_;
    std::shared_ptr<core::gametime::PauseModel> pauseModel_;
    std::shared_ptr<core::participants::PlayerModel> playerModel_;
    std::shared_ptr<IRewardedAds> ads_;
    std::shared_ptr<core::timers::TimerFactory> timers_;
    engine::Connection adInput_;
    core::timers::TimerHandle pauseDelay_;
    engine::Connection pauseDelayFinished_;
    // Callbacks of a show that outlives the controller find it gone.
    std::shared_ptr<CarNitroRewardAdController*> self_;
    bool closed_ = false;
};

}  // namespace gameplay::abilities
