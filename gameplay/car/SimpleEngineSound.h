#pragma once

#include "engine/scene/Component.h"
#include "engine/world/AudioSourceComponent.h"

namespace gameplay::car {

class BaseCarView;

// The engine's looping hum on the car's audio source: pitch and volume follow the
// revolutions between the engine's idle and its limit.
class SimpleEngineSound : public engine::scene::Component {
public:
    static constexpr float kMinPitch = 0.6f;
    static constexpr float kMaxPitch = 2.0f;
    static constexpr float kMinVolume = 0.35f;
    static constexpr float kMaxVolume = 0.8f;

    SimpleEngineSound(engine::world::AudioSourceComponent& source, BaseCarView& car) : source_(&source), car_(&car) {}

    void Mute(bool mute) { source_->SetMute(mute); }
    bool IsMuted() const { return source_->Mute(); }

    // 0 at idle, 1 at the limit (0 when the two are equal).
    static float RpmShare(float rpm, float minRpm, float maxRpm);

protected:
    void Start() override;
    void Update() override;

private:
    engine::world::AudioSourceComponent* source_;
    BaseCarView* car_;
};

}  // namespace gameplay::car
