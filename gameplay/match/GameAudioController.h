#pragma once

#include <memory>

#include "core/gametime/PauseModel.h"
#include "core/participants/PlayersModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "core/utilities/RandomSource.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"
#include "gameplay/match/MusicPlayer.h"

namespace gameplay::match {

// Engines and music by match state and pause: off before the start, at the results and
// while paused; on while driving; the music fades out over one second of scaled time when
// the end banner starts.
class GameAudioController : public core::scopes::IController,
                            public engine::di::IInitializable,
                            public engine::di::ITickable,
                            public engine::di::IDisposable {
public:
    static constexpr float kFadeSeconds = 1.0f;

    GameAudioController(std::shared_ptr<core::state::MatchStateModel> matchState,
                        std::shared_ptr<core::participants::PlayersModel> players, MusicPlayer* music,
                        std::shared_ptr<core::gametime::PauseModel> pause,
                        std::shared_ptr<core::utilities::RandomSource> random, std::shared_ptr<engine::Clock> clock);
    ~GameAudioController() override { Dispose(); }

    void Initialize() override;
    void Tick() override;
    void Dispose() override { connections_.Clear(); }

    bool SoundsOn() const { return soundsOn_; }

private:
    void ApplyState(core::state::MatchState state);
    void SwitchSounds(bool on);

    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    MusicPlayer* music_;
    std::shared_ptr<core::gametime::PauseModel> pause_;
    std::shared_ptr<core::utilities::RandomSource> random_;
    std::shared_ptr<engine::Clock> clock_;
    engine::ConnectionList connections_;
    bool soundsOn_ = true;
    bool fading_ = false;
    float fadeStartVolume_ = 1.0f;
    float fadeElapsed_ = 0.0f;
};

}  // namespace gameplay::match
