#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// WAV files through SDL, converted to float at the mixer's rate (mono stays mono, more
// than two channels are mixed down to stereo).
class WavLoader {
public:
    // Never fails: a missing or unreadable file is logged with its path and replaced by a
    // silent clip, so a lost sound never stops the game. `error` receives the reason.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path, int sampleRate, std::string* error = nullptr);
};

}  // namespace engine::audio
