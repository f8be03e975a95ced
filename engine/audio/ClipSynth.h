#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// Sounds made in code, so the game has audio without outside files. All are mono,
// deterministic (noise from a fixed seed) and peak below 0.5.
class ClipSynth {
public:
    // One second of a low engine tone (55 Hz and harmonics) that loops without a seam;
    // the engine sound's pitch follows the revolutions by playing it faster or slower.
    static std::shared_ptr<const AudioClip> EngineHum(int sampleRate);
    // A 10 ms tick for buttons.
    static std::shared_ptr<const AudioClip> Click(int sampleRate);
    // Half a second of swept noise, rising then falling.
    static std::shared_ptr<const AudioClip> Whoosh(int sampleRate, std::uint32_t seed = 1);
    // A short four-note tune: rising for a win, falling for a loss.
    static std::shared_ptr<const AudioClip> Jingle(int sampleRate, bool rising = true);
    // A thud with a noise tail, for explosions and hard hits.
    static std::shared_ptr<const AudioClip> Boom(int sampleRate, std::uint32_t seed = 7);
    // A calm looping pad of eight seconds, for menu and match music.
    static std::shared_ptr<const AudioClip> MusicLoop(int sampleRate);
};

}  // namespace engine::audio
