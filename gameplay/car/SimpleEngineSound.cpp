/*
 * Maps the engine's revolutions to a 0..1 share each update and blends pitch and volume linearly
 * from it.
 */
#include "gameplay/car/SimpleEngineSound.h"

#include <algorithm>

#include "gameplay/car/BaseCarView.h"

namespace gameplay::car {

float SimpleEngineSound::RpmShare(float rpm, float minRpm, float maxRpm) {
    // Negated so that NaN limits also give 0. With limits 1000 and 7000, 4000 rpm gives 0.5: pitch
    // 1.3, volume 0.575.
    if (!(maxRpm > minRpm)) return 0.0f;
    return std::clamp((rpm - minRpm) / (maxRpm - minRpm), 0.0f, 1.0f);
}

void SimpleEngineSound::Start() {
    source_->SetLoop(true);
    if (!source_->IsPlaying()) source_->Play();
}

void SimpleEngineSound::Update() {
    if (!car_->IsBuilt()) return;
    const vehicle::IEngine& engine = car_->Vehicle().Engine();
    const float share = RpmShare(engine.Rpm(), engine.MinRpm(), engine.MaxRpm());
    source_->SetPitch(kMinPitch + (kMaxPitch - kMinPitch) * share);
    source_->SetVolume(kMinVolume + (kMaxVolume - kMinVolume) * share);
}

}  // namespace gameplay::car
