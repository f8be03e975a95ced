/*
 * Times the mixing of one buffer while a number of engine sources and one music source play. All
 * of them loop, so the load does not fade as the benchmark goes on.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipSynth.h"

namespace {

// One device buffer (1024 frames, about 21 ms) with a match's worth of sounds: looping,
// pitched, positioned engine hums plus music.
void MixerRenderMatch(benchmark::State& state) {
    using namespace engine::audio;
    AudioMixer mixer;
    const auto hum = ClipSynth::EngineHum(mixer.SampleRate());
    const auto music = ClipSynth::MusicLoop(mixer.SampleRate());
    const int engines = static_cast<int>(state.range(0));
    for (int i = 0; i < engines; ++i) {
        const SourceHandle source = mixer.CreateSource();
        mixer.SetClip(source, hum);
        mixer.SetLoop(source, true);
        // Different pitches keep the sources from reading the shared clip in step: source 0 plays
        // at 0.5, source 7 at 1.2.
        mixer.SetPitch(source, 0.5f + 0.1f * static_cast<float>(i));
        mixer.SetSpatialBlend(source, 1.0f);
        mixer.SetPosition(source, {static_cast<float>(i), 0.0f, 5.0f});
        mixer.Play(source);
    }
    const SourceHandle musicSource = mixer.CreateSource();
    mixer.SetClip(musicSource, music);
    mixer.SetGroup(musicSource, MixerGroup::Music);
    mixer.SetLoop(musicSource, true);
    mixer.Play(musicSource);
    // Render is given a count of frames, and each frame holds one float per channel, so the buffer
    // needs 1024 times the channel count.
    std::vector<float> buffer(1024 * AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Render(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(MixerRenderMatch)->Arg(8)->Arg(32);

}  // namespace
