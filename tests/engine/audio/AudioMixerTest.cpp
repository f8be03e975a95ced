/*
 * Tests the mixer without a sound card by calling Render and reading the floats it writes.
 * Constant makes clips of one steady level, so an output sample shows the gain applied and the
 * number of non-zero frames shows how long a sound lasted. Playback advances as frames are
 * rendered, not by the clock, so the order of settings and Render calls decides what each test
 * hears. One test renders on a second thread, as an audio device would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine::audio {
namespace {

constexpr int kRate = 48000;

// Mono and at the mixer's own rate, so at pitch 1 one clip frame gives one output frame.
std::shared_ptr<const AudioClip> Constant(float value, std::size_t frames) {
    return std::make_shared<const AudioClip>("constant", std::vector<float>(frames, value), 1, kRate);
}

std::vector<float> Render(AudioMixer& mixer, int frames) {
    // Two floats per frame: even indices are the left ear, odd ones the right.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

int AudibleFrames(const std::vector<float>& out) {
    int count = 0;
    // Looks at the left ear only, so a sound panned fully to the right would count as silent.
    for (std::size_t f = 0; f < out.size() / 2; ++f) count += std::abs(out[2 * f]) > 1e-6f ? 1 : 0;
    return count;
}

class Mixer : public ::testing::Test {
protected:
    // The caller must keep the returned source, because its destruction frees the slot and with it
    // the sound.
    AudioSource Playing(std::shared_ptr<const AudioClip> clip, MixerGroup group = MixerGroup::Effects) {
        AudioSource source(mixer_);
        source.SetClip(std::move(clip));
        source.SetGroup(group);
        source.Play();
        return source;
    }

    // Lives in the fixture, so it outlasts the sources declared in a test body.
    AudioMixer mixer_{kRate};
};

struct GroupCase {
    const char* parameter;
    MixerGroup group;
    float decibels;
    // The linear factor expected on the output, not a setting passed to the mixer.
    float gain;
};

class MixerGroupVolume : public Mixer, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(MixerGroupVolume, ScalesItsSourcesBy10PowDbOver20) {
    const GroupCase& c = GetParam();
    ASSERT_TRUE(mixer_.SetFloat(c.parameter, c.decibels));
    AudioSource source = Playing(Constant(0.5f, 1000), c.group);
    const auto out = Render(mixer_, 10);
    // The margin covers the rounded gains in the table: -6 dB is really 0.501, giving 0.2506 where
    // 0.25 is expected.
    EXPECT_NEAR(out[0], 0.5f * c.gain, 0.005f);
    EXPECT_NEAR(out[1], 0.5f * c.gain, 0.005f);
}

// The MasterVolume row plays a music source to show that master acts on a group below it: -20 dB
// is 10^-1 = 0.1. The last row lowers effects and expects music to keep its full level.
INSTANTIATE_TEST_SUITE_P(Cases, MixerGroupVolume,
                         ::testing::Values(GroupCase{"SfxVolume", MixerGroup::Effects, -6.0f, 0.5f},
                                           GroupCase{"MusicVolume", MixerGroup::Music, -6.0f, 0.5f},
                                           GroupCase{"MusicVolume", MixerGroup::Music, 0.0f, 1.0f},
                                           GroupCase{"MasterVolume", MixerGroup::Music, -20.0f, 0.1f},
                                           GroupCase{"SfxVolume", MixerGroup::Effects, -100.0f, 0.0f},
                                           GroupCase{"SfxVolume", MixerGroup::Music, -60.0f, 1.0f}));

TEST_F(Mixer, ExposedParametersReadBackAndUnknownOnesAreRefused) {
    float db = 1.0f;
    EXPECT_TRUE(mixer_.SetFloat("MusicVolume", -100.0f));
    EXPECT_TRUE(mixer_.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -100.0f);
    EXPECT_FALSE(mixer_.SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(mixer_.GetFloat("VoiceVolume", db));
    EXPECT_FALSE(mixer_.SetFloat("SfxVolume", std::nanf("")));
    EXPECT_TRUE(mixer_.GetFloat("SfxVolume", db));
    // db still held -100 from the earlier read, so 0 proves both that GetFloat wrote it and that
    // the refused NaN left the parameter alone.
    EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST_F(Mixer, GlobalPauseSilencesAndHoldsThePlace) {
    AudioSource source = Playing(Constant(0.5f, 4800));
    Render(mixer_, 480);
    mixer_.SetPaused(true);
    EXPECT_EQ(AudibleFrames(Render(mixer_, 480)), 0);
    // 480 frames / 48000 = 0.01 s. The 480 frames rendered while paused add nothing.
    EXPECT_NEAR(source.PlaybackSeconds(), 0.01, 1e-9);
    mixer_.SetPaused(false);
    EXPECT_EQ(AudibleFrames(Render(mixer_, 480)), 480);
    EXPECT_NEAR(source.PlaybackSeconds(), 0.02, 1e-9);
}

TEST_F(Mixer, ListenerVolumeAndMuteSilenceButTimeRunsOn) {
    AudioSource source = Playing(Constant(0.5f, 4800));
    source.SetMute(true);
    EXPECT_EQ(AudibleFrames(Render(mixer_, 480)), 0);
    // Unlike the global pause, mute lets the position run on: the silent 480 frames count as 0.01
    // s.
    EXPECT_NEAR(source.PlaybackSeconds(), 0.01, 1e-9);
    source.SetMute(false);
    mixer_.SetListenerVolume(0.5f);
    EXPECT_NEAR(Render(mixer_, 1)[0], 0.25f, 1e-6f);
}

struct PitchCase {
    float pitch;
    int audibleFrames;
};

class MixerPitch : public Mixer, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(MixerPitch, ChangesHowManyFramesTheClipLasts) {
    AudioSource source = Playing(Constant(0.5f, 1000));
    source.SetPitch(GetParam().pitch);
    source.Play();
    // 4000 frames are twice the longest case, so the clip has ended at every pitch by the time
    // IsPlaying is read.
    EXPECT_EQ(AudibleFrames(Render(mixer_, 4000)), GetParam().audibleFrames);
    EXPECT_FALSE(source.IsPlaying());
}

// The expected count is 1000 / pitch: 500 frames at pitch 2, 2000 at pitch 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, MixerPitch,
                         ::testing::Values(PitchCase{1.0f, 1000}, PitchCase{2.0f, 500}, PitchCase{0.5f, 2000}, PitchCase{4.0f, 250}));

TEST_F(Mixer, PitchResamplesBetweenSamples) {
    auto ramp = std::make_shared<const AudioClip>("ramp", std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f}, 1, kRate);
    AudioSource source = Playing(ramp);
    source.SetPitch(0.5f);
    // At pitch 0.5 the read position goes 0, 0.5, 1, 1.5. Halfway between 0.0 and 0.2 gives 0.1,
    // and between 0.2 and 0.4 gives 0.3.
    const auto out = Render(mixer_, 4);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2], 0.1f, 1e-6f);
    EXPECT_NEAR(out[4], 0.2f, 1e-6f);
    EXPECT_NEAR(out[6], 0.3f, 1e-6f);
}

TEST_F(Mixer, ALoopingSourceKeepsPlaying) {
    AudioSource source = Playing(Constant(0.5f, 300));
    source.SetLoop(true);
    EXPECT_EQ(AudibleFrames(Render(mixer_, 1000)), 1000);
    EXPECT_TRUE(source.IsPlaying());
    // 1000 frames are three passes of 300 and 100 more, and the position counts from the start of
    // the current pass.
    EXPECT_NEAR(source.PlaybackSeconds(), 100.0 / kRate, 1e-9);
}

TEST_F(Mixer, AOneShotEndsAndFreesItsSource) {
    const SourceHandle shot = mixer_.PlayOneShot(Constant(0.5f, 200), MixerGroup::Effects, 0.5f);
    ASSERT_TRUE(mixer_.IsAlive(shot));
    EXPECT_EQ(mixer_.SourceCount(), 1);
    const auto out = Render(mixer_, 400);
    EXPECT_EQ(AudibleFrames(out), 200);
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);
    EXPECT_FALSE(mixer_.IsAlive(shot));
    EXPECT_EQ(mixer_.SourceCount(), 0);
    mixer_.SetVolume(shot, 1.0f);  // a dead handle is harmless
    const SourceHandle next = mixer_.CreateSource();
    // The slot is used again but its generation changes, so the old handle cannot reach the new
    // source.
    EXPECT_EQ(next.index, shot.index);
    EXPECT_NE(next.generation, shot.generation);
}

TEST_F(Mixer, OverlappingOneShotsAddUp) {
    mixer_.PlayOneShot(Constant(0.25f, 100));
    mixer_.PlayOneShot(Constant(0.25f, 100));
    EXPECT_NEAR(Render(mixer_, 1)[0], 0.5f, 1e-6f);
    // Just 1 of the 100 frames has been rendered, so neither shot has ended.
    EXPECT_EQ(mixer_.PlayingCount(), 2);
}

TEST_F(Mixer, RunningOutOfSourcesDropsSoundsQuietly) {
    std::vector<SourceHandle> handles;
    // Fills every slot; the sources need not be playing to use them up.
    for (int i = 0; i < AudioMixer::kMaxSources; ++i) handles.push_back(mixer_.CreateSource());
    const SourceHandle extra = mixer_.PlayOneShot(Constant(0.5f, 10));
    // With no slot left the caller gets a dead handle instead of an error, and one freed slot is
    // enough for the next shot.
    EXPECT_FALSE(mixer_.IsAlive(extra));
    mixer_.DestroySource(handles[3]);
    EXPECT_TRUE(mixer_.IsAlive(mixer_.PlayOneShot(Constant(0.5f, 10))));
}

struct DistanceCase {
    const char* name;
    Rolloff rolloff;
    float distance;
    float gain;
};

class MixerDistance : public Mixer, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(MixerDistance, AttenuatesRelativeToTheListener) {
    // The listener stands away from the origin, so a distance measured from the origin would give
    // wrong gains.
    mixer_.SetListener({10.0f, 0.0f, 0.0f}, Quat::Identity());
    AudioSource source = Playing(Constant(0.5f, 1000));
    source.SetSpatialBlend(1.0f);
    source.SetDistances(1.0f, 20.0f, GetParam().rolloff);
    // Straight ahead of the listener, so both ears hear it alike.
    source.SetPosition({10.0f, 0.0f, GetParam().distance});
    const auto out = Render(mixer_, 1);
    EXPECT_NEAR(out[0], 0.5f * GetParam().gain, 1e-5f);
    EXPECT_NEAR(out[1], 0.5f * GetParam().gain, 1e-5f);
}

// Logarithmic gain is the minimum over the distance: 1 / 4 = 0.25. It is held at 1 inside the
// minimum and at 1 / 20 = 0.05 past the maximum. Linear gain falls from 1 at 1 m to 0 at 20 m: (20
// - 10.5) / 19 = 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, MixerDistance,
                         ::testing::Values(DistanceCase{"LogInsideMin", Rolloff::Logarithmic, 0.5f, 1.0f},
                                           DistanceCase{"LogAt4", Rolloff::Logarithmic, 4.0f, 0.25f},
                                           DistanceCase{"LogBeyondMaxHeld", Rolloff::Logarithmic, 80.0f, 0.05f},
                                           DistanceCase{"LinearHalfway", Rolloff::Linear, 10.5f, 0.5f},
                                           DistanceCase{"LinearAtMax", Rolloff::Linear, 20.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The device thread mixes while the game thread starts sounds: a positioned one-shot must
// never be heard unpositioned, not even for one buffer.
TEST_F(Mixer, APositionedOneShotIsNeverMixedBeforeItIsPlaced) {
    // At full level an unplaced shot would peak near 1.0 and a placed one near 0.002, so the limit
    // of 0.5 tells them apart.
    const auto clip = Constant(1.0f, 64);
    std::atomic<bool> done{false};
    std::atomic<float> loudest{0.0f};
    std::thread device([&] {
        std::vector<float> out(64 * 2);
        while (!done.load()) {
            mixer_.Render(out.data(), 64);
            const float peak = *std::max_element(out.begin(), out.end());
            // No compare-and-swap is needed: this thread alone writes the peak, and the other one
            // just reads it.
            if (peak > loudest.load()) loudest.store(peak);
        }
    });
    // 1000 m ahead: each shot is heard at 1/500 of its level.
    for (int i = 0; i < 20000 && loudest.load() < 0.5f; ++i) mixer_.PlayOneShotAt(clip, {0.0f, 0.0f, 1000.0f});
    // Must come before the join, as the render loop ends only on this flag.
    done.store(true);
    device.join();
    EXPECT_LT(loudest.load(), 0.5f);
}

TEST_F(Mixer, ASourceOnTheListenersRightIsLouderOnTheRight) {
    AudioSource source = Playing(Constant(0.5f, 1000));
    source.SetSpatialBlend(1.0f);
    source.SetPosition({1.0f, 0.0f, 0.0f});
    auto out = Render(mixer_, 1);
    // A source fully to one side is silent in the far ear and keeps its whole level of 0.5 in the
    // near one.
    EXPECT_NEAR(out[0], 0.0f, 1e-5f);
    EXPECT_NEAR(out[1], 0.5f, 1e-5f);
    // Turned around (180 degrees about y), the same source is on the left.
    mixer_.SetListener({}, Quat{0.0f, 1.0f, 0.0f, 0.0f});
    // The source has not moved, so the swap shows that panning follows the listener's rotation and
    // not the world axes.
    out = Render(mixer_, 1);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);
    EXPECT_NEAR(out[1], 0.0f, 1e-5f);
}

TEST_F(Mixer, PauseAndUnPauseOfOneSourceKeepItsPlace) {
    AudioSource source = Playing(Constant(0.5f, 4800));
    Render(mixer_, 100);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudibleFrames(Render(mixer_, 100)), 0);
    source.UnPause();
    Render(mixer_, 100);
    // 100 frames before the pause and 100 after it; the 100 rendered in between do not count.
    EXPECT_NEAR(source.PlaybackSeconds(), 200.0 / kRate, 1e-9);
    source.Stop();
    EXPECT_EQ(AudibleFrames(Render(mixer_, 100)), 0);
}

TEST_F(Mixer, VolumeIsClampedAndOutputNeverClips) {
    AudioSource loud = Playing(Constant(0.9f, 100));
    loud.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(loud.Volume(), 1.0f);
    AudioSource second = Playing(Constant(0.9f, 100));
    // The two sources add up to 1.8, which the mixer limits to 1.0.
    EXPECT_FLOAT_EQ(Render(mixer_, 1)[0], 1.0f);
}

TEST_F(Mixer, DestroyingTheSourceObjectFreesItsSlot) {
    {
        AudioSource source = Playing(Constant(0.5f, 100));
        EXPECT_EQ(mixer_.SourceCount(), 1);
        // The move hands the slot over and leaves the old object invalid, so its destructor has
        // nothing to free.
        AudioSource moved = std::move(source);
        EXPECT_FALSE(source.Valid());
        EXPECT_TRUE(moved.Valid());
    }
    EXPECT_EQ(mixer_.SourceCount(), 0);
}

}  // namespace
}  // namespace engine::audio
