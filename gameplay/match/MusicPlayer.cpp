/*
 * Picks one clip name at random, builds the sound in code and loops it on the object's audio
 * source.
 */
#include "gameplay/match/MusicPlayer.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/audio/ClipSynth.h"

namespace gameplay::match {

namespace {

std::shared_ptr<const engine::audio::AudioClip> MakeClip(const std::string& name, int sampleRate) {
    if (name == "synth:MusicLoop") return engine::audio::ClipSynth::MusicLoop(sampleRate);
    if (name == "synth:EngineHum") return engine::audio::ClipSynth::EngineHum(sampleRate);
    return nullptr;
}

}  // namespace

void MusicPlayer::ReadFields(const nlohmann::json& fields) {
    // Fields without "clips" leave the current list; a value that is not an array of strings
    // throws.
    if (fields.contains("clips")) clips_ = fields.at("clips").get<std::vector<std::string>>();
}

void MusicPlayer::PlayRandom(core::utilities::RandomSource& random) {
    engine::world::AudioSourceComponent* source = AudioSource();
    if (source == nullptr || clips_.empty()) {
        if (clips_.empty()) spdlog::warn("music: no clips to play");
        return;
    }
    // The empty check above keeps the upper bound from being -1.
    const std::string& name = clips_[static_cast<std::size_t>(random.Range(0, static_cast<int>(clips_.size()) - 1))];
    auto clip = MakeClip(name, 22050);
    // An unknown name returns before the source is touched, so its clip and playback stay as they
    // were.
    if (!clip) {
        spdlog::warn("music: unknown clip '{}'", name);
        return;
    }
    source->SetClip(std::move(clip));
    source->SetLoop(true);
    source->Play();
}

void MusicPlayer::Mute(bool mute) {
    if (engine::world::AudioSourceComponent* source = AudioSource()) source->SetMute(mute);
}

}  // namespace gameplay::match
