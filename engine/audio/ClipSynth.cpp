/*
 * Computes mono clips sample by sample from sine waves and smoothed noise. Each generator sizes a
 * buffer from the sample rate, fills it by turning the index into time or a 0..1 progress, shapes
 * it with an envelope and moves it into a shared immutable clip. No state outlives a call: noise
 * generators are local, so equal arguments give equal samples and call order does not matter.
 */
#include "engine/audio/ClipSynth.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::audio {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Small deterministic noise source (LCG), -1..1.
class Noise {
public:
    // Seed 0 is replaced by 1, so both give the same sequence.
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 to just under 2, so the
        // result includes -1 but stays just below 1; a shifted state of 8388608 gives 0.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Fractions of a frame are cut off: 0.01 s at 22050 Hz is 220.5, so 220 frames.
std::size_t Frames(int sampleRate, double seconds) { return static_cast<std::size_t>(seconds * sampleRate); }

}  // namespace

std::shared_ptr<const AudioClip> ClipSynth::EngineHum(int sampleRate) {
    // Whole cycles of every partial fit in one second, so the loop point is seamless.
    constexpr double kBase = 55.0;
    // Amplitudes of 55, 110, 165 and 220 Hz. They sum to 1.95, so with the 0.2 scale below the
    // peak cannot exceed 0.39. Changing the base to a fraction of a hertz would break the loop
    // point.
    constexpr std::array<double, 4> kPartials = {1.0, 0.5, 0.3, 0.15};
    std::vector<float> samples(Frames(sampleRate, 1.0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double s = 0.0;
        for (std::size_t h = 0; h < kPartials.size(); ++h) s += kPartials[h] * std::sin(kTwoPi * kBase * static_cast<double>(h + 1) * t);
        // A gentle pulse at 4 cycles a second gives the tone a running-engine throb.
        s *= 0.8 + 0.2 * std::sin(kTwoPi * 4.0 * t);
        samples[i] = static_cast<float>(0.2 * s);
    }
    return std::make_shared<const AudioClip>("EngineHum", std::move(samples), 1, sampleRate);
}

std::shared_ptr<const AudioClip> ClipSynth::Click(int sampleRate) {
    std::vector<float> samples(Frames(sampleRate, 0.01));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The decay replaces a fade-out: after 10 ms it is down to exp(-6), about 0.0025, so the
        // cut at the end is inaudible.
        samples[i] = static_cast<float>(0.4 * std::exp(-t * 600.0) * std::sin(kTwoPi * 2000.0 * t));
    }
    return std::make_shared<const AudioClip>("Click", std::move(samples), 1, sampleRate);
}

std::shared_ptr<const AudioClip> ClipSynth::Whoosh(int sampleRate, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> samples(Frames(sampleRate, 0.5));
    double low = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(samples.size());
        const double envelope = std::sin(std::numbers::pi * u);
        // The low-pass opens towards the middle of the sound and closes again.
        const double cutoff = 0.02 + 0.25 * envelope;
        // One-pole low-pass: low moves a fraction of the way to each new noise value. The fraction
        // runs from 0.02 at the edges to 0.27 in the middle, and a larger one lets more high
        // frequencies through.
        low += cutoff * (noise.Next() - low);
        samples[i] = static_cast<float>(0.45 * envelope * low * 3.0);
    }
    return std::make_shared<const AudioClip>("Whoosh", std::move(samples), 1, sampleRate);
}

std::shared_ptr<const AudioClip> ClipSynth::Jingle(int sampleRate, bool rising) {
    constexpr std::array<double, 4> kRising = {523.25, 659.25, 783.99, 1046.5};
    constexpr std::array<double, 4> kFalling = {392.0, 349.23, 311.13, 261.63};
    const auto& notes = rising ? kRising : kFalling;
    constexpr double kNoteSeconds = 0.15;
    const std::size_t noteFrames = Frames(sampleRate, kNoteSeconds);
    const std::size_t tailFrames = Frames(sampleRate, 0.3);
    std::vector<float> samples(noteFrames * notes.size() + tailFrames, 0.0f);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        // The last note also rings through the tail. At 48000 Hz a note is 7200 frames and the
        // tail 14400, so the last one starts at 21600, runs 21600 frames and ends exactly at the
        // buffer's 43200.
        const std::size_t length = n + 1 == notes.size() ? noteFrames + tailFrames : noteFrames;
        for (std::size_t i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            // A 5 ms linear attack (t * 200 reaches 1 at 0.005) avoids a click at each note's
            // start, and the exponential then lets it die away.
            const double envelope = std::min(1.0, t * 200.0) * std::exp(-t * 6.0);
            const double tone = std::sin(kTwoPi * notes[n] * t) + 0.3 * std::sin(kTwoPi * 2.0 * notes[n] * t);
            samples[n * noteFrames + i] += static_cast<float>(0.3 * envelope * tone);
        }
    }
    return std::make_shared<const AudioClip>(rising ? "JingleWin" : "JingleLose", std::move(samples), 1, sampleRate);
}

std::shared_ptr<const AudioClip> ClipSynth::Boom(int sampleRate, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> samples(Frames(sampleRate, 0.8));
    double low = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The factor on t slides from 60 to 45 and holds from half a second on, by which time the
        // decay has cut the thud to exp(-4), about 2 percent.
        const double thud = std::sin(kTwoPi * (60.0 - 30.0 * std::min(t, 0.5)) * t) * std::exp(-t * 8.0);
        // Fixed smoothing keeps mostly the low rumble of the noise. Its slower decay below lets it
        // outlast the thud.
        low += 0.08 * (noise.Next() - low);
        samples[i] = static_cast<float>(0.35 * thud + 0.6 * low * std::exp(-t * 4.0));
    }
    return std::make_shared<const AudioClip>("Boom", std::move(samples), 1, sampleRate);
}

std::shared_ptr<const AudioClip> ClipSynth::MusicLoop(int sampleRate) {
    // Four chords of two seconds each; every partial is a whole number of cycles per chord
    // only approximately, so each chord fades in and out to keep the joins clean.
    constexpr std::array<std::array<double, 3>, 4> kChords = {{{220.0, 277.18, 329.63},
                                                               {196.0, 246.94, 293.66},
                                                               {174.61, 220.0, 261.63},
                                                               {196.0, 246.94, 329.63}}};
    const std::size_t chordFrames = Frames(sampleRate, 2.0);
    std::vector<float> samples(chordFrames * kChords.size());
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        for (std::size_t i = 0; i < chordFrames; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double u = static_cast<double>(i) / static_cast<double>(chordFrames);
            // Zero at the chord's first frame and nearly zero at its last, which also covers the
            // wrap from the fourth chord to the first. Time restarts with each chord, so its sines
            // begin at phase zero.
            const double envelope = std::sin(std::numbers::pi * u);
            double s = 0.0;
            for (double f : kChords[c]) s += std::sin(kTwoPi * f * t);
            samples[c * chordFrames + i] = static_cast<float>(0.1 * envelope * s);
        }
    }
    return std::make_shared<const AudioClip>("MusicLoop", std::move(samples), 1, sampleRate);
}

}  // namespace engine::audio
