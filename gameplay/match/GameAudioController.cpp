/*
 * Drives the mute state of engine sounds and music from two signals, the match state and the pause
 * switch. Pausing mutes at once, while resuming applies the current match state again, so a pause
 * taken before the start stays silent when it ends. The end banner does not mute: it arms a fade
 * that Tick then carries out on the music source. Initialize has to run to apply the state already
 * in force, because the handlers act only when an event is raised.
 */
#include "gameplay/match/GameAudioController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/car/SimpleEngineSound.h"

namespace gameplay::match {

using core::state::MatchState;

GameAudioController::GameAudioController(std::shared_ptr<core::state::MatchStateModel> matchState,
                                         std::shared_ptr<core::participants::PlayersModel> players, MusicPlayer* music,
                                         std::shared_ptr<core::gametime::PauseModel> pause,
                                         std::shared_ptr<core::utilities::RandomSource> random,
                                         std::shared_ptr<engine::Clock> clock)
    : matchState_(std::move(matchState)),
      players_(std::move(players)),
      music_(music),
      pause_(std::move(pause)),
      random_(std::move(random)),
      clock_(std::move(clock)) {
    connections_ += matchState_->MatchStateChanged.Connect([this](MatchState state) { ApplyState(state); });
    if (pause_) {
        connections_ += pause_->PauseSwitch.Connect([this](bool paused) {
            if (paused) SwitchSounds(false);
            else ApplyState(matchState_->State());
        });
    }
}

void GameAudioController::Initialize() {
    if (music_ != nullptr && random_) music_->PlayRandom(*random_);
    ApplyState(matchState_->State());
}

void GameAudioController::ApplyState(MatchState state) {
    switch (state) {
        case MatchState::PreGame:
        case MatchState::MatchResults: SwitchSounds(false); break;
        case MatchState::StartZone:
        case MatchState::Game: SwitchSounds(true); break;
        case MatchState::GameOverAnimation:
            // The fading_ test keeps a second entry, such as a resume during the banner, from
            // restarting a running fade with an already lowered volume as its start.
            if (!fading_ && music_ != nullptr && music_->AudioSource() != nullptr) {
                fading_ = true;
                fadeElapsed_ = 0.0f;
                fadeStartVolume_ = music_->AudioSource()->Volume();
            }
            break;
        default: break;
    }
}

void GameAudioController::SwitchSounds(bool on) {
    soundsOn_ = on;
    for (const auto& participant : players_->Players()) {
        engine::scene::GameObject* object = participant->EntityView().Get();
        car::BaseCarView* view = object != nullptr ? object->GetComponent<car::BaseCarView>() : nullptr;
        if (view != nullptr && view->EngineSound() != nullptr) view->EngineSound()->Mute(!on);
    }
    if (music_ != nullptr) music_->Mute(!on);
}

void GameAudioController::Tick() {
    if (!fading_ || music_ == nullptr || music_->AudioSource() == nullptr) return;
    // The clamp makes the last step land exactly on silence: from a start volume of 0.8, 0.25 s
    // gives 0.6, 0.5 s gives 0.4, and a long frame past 1 s gives 0.
    fadeElapsed_ = std::min(kFadeSeconds, fadeElapsed_ + clock_->DeltaTime());
    music_->AudioSource()->SetVolume(fadeStartVolume_ * (1.0f - fadeElapsed_ / kFadeSeconds));
    if (fadeElapsed_ >= kFadeSeconds) fading_ = false;
}

}  // namespace gameplay::match
