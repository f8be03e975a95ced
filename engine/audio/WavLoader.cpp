/*
 * Decodes a WAV file with SDL, converts it in place to float at the requested rate and copies the
 * result into a clip. Every failure goes through one lambda that logs, fills the error text and
 * returns silence; on success the error string is left untouched.
 */
#include "engine/audio/WavLoader.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::audio {

namespace {

struct WavBuffer {
    Uint8* data = nullptr;
    // Frees SDL's buffer on every return path; SDL accepts null here when loading failed.
    ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::shared_ptr<const AudioClip> WavLoader::Load(const std::filesystem::path& path, int sampleRate, std::string* error) {
    const std::string name = path.stem().string();
    auto fail = [&](const std::string& why) {
        const std::string message = "audio clip " + path.string() + ": " + why;
        spdlog::error("{}; playing silence instead", message);
        if (error) *error = message;
        return AudioClip::Silent(name, sampleRate);
    };
    SDL_AudioSpec wavFormat{};
    WavBuffer wav;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &wavFormat, &wav.data, &length) == nullptr) return fail(SDL_GetError());
    const int channels = wavFormat.channels == 1 ? 1 : 2;
    // SDL_AudioCVT converts in one pass; SDL 2.26's audio stream drops the resampler's tail.
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, static_cast<Uint8>(channels), sampleRate) < 0) {
        return fail(SDL_GetError());
    }
    // Conversion can grow the data in place, so the buffer needs len_mult times the source size:
    // 1000 bytes with a multiplier of 4 takes 4000.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy(wav.data, wav.data + length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return fail(SDL_GetError());
    // Without a conversion the source length is already the final one.
    const std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    // Whole floats only: 10 bytes would give 2 samples.
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    if (samples.empty()) return fail("no samples");
    return std::make_shared<const AudioClip>(name, std::move(samples), channels, sampleRate);
}

}  // namespace engine::audio
