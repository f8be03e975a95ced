#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// Interleaved float samples (-1..1), one or two channels. Clips are immutable once made and
// shared between sources (std::shared_ptr<const AudioClip>).
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    // A short stretch of silence, used in place of a clip that could not be loaded.
    static std::shared_ptr<const AudioClip> Silent(std::string name, int sampleRate, float seconds = 0.1f);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t FrameCount() const { return frameCount_; }
    double LengthSeconds() const { return static_cast<double>(frameCount_) / sampleRate_; }
    // Sample of one channel; a mono clip gives the same sample for both channels.
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel < channels_ ? channel : 0)];
    }
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    std::size_t frameCount_;
};

}  // namespace engine::audio
