/*
 * Makes clips that hold a whole number of frames, including silent ones at least one frame long.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(1, sampleRate)) {
    // The member was clamped, so a difference means a bad count. The message uses name_ because
    // name has been moved from.
    if (channels != channels_) throw std::invalid_argument("audio clip \"" + name_ + "\": 1 or 2 channels, got " + std::to_string(channels));
    // Drops an incomplete last frame: 5 stereo samples become 4, or 2 frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    frameCount_ = samples_.size() / static_cast<std::size_t>(channels_);
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, int sampleRate, float seconds) {
    const auto frames = static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(sampleRate)));
    return std::make_shared<const AudioClip>(std::move(name), std::vector<float>(frames, 0.0f), 1, sampleRate);
}

}  // namespace engine::audio
