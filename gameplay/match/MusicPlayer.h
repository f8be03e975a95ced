#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utilities/RandomSource.h"
#include "engine/scene/Component.h"
#include "engine/world/AudioSourceComponent.h"

namespace gameplay::match {

// The match music on its object's audio source: one clip drawn from "clips" (WAV paths
// under the assets folder, or "synth:<name>" for a sound made in code).
class MusicPlayer : public engine::scene::Component {
public:
    void ReadFields(const nlohmann::json& fields);

    // Sets a random clip and plays it; nothing without clips or a source.
    void PlayRandom(core::utilities::RandomSource& random);
    void Mute(bool mute);
    engine::world::AudioSourceComponent* AudioSource() const {
        return GetComponent<engine::world::AudioSourceComponent>();
    }
    const std::vector<std::string>& Clips() const { return clips_; }

private:
    std::vector<std::string> clips_;
};

}  // namespace gameplay::match
