/*
 * Checks WavLoader with files written on the spot and ClipSynth by the properties of its sounds.
 * WriteWav16 makes files of known rate, channels and level, so the length and samples of the
 * loaded clip can be worked out beforehand. The failure cases expect a clip with frames and an
 * error text instead of a null. One parameterised test covers the generators, and a last test
 * looks at the loop point of the engine hum.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavLoader.h"

namespace engine::audio {
namespace {

// Samples are interleaved, so stereo takes left and right in turn. Numbers go out in the machine's
// byte order, which fits WAV on little-endian hardware.
void WriteWav16(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::ofstream file(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, plus the data.
    // 2400 mono samples are 4800 data bytes, so 4836 is written.
    u32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    file.write("data", 4);
    u32(dataBytes);
    file.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

TEST(WavLoader, ConvertsToFloatAtTheMixerRate) {
    const std::string path = std::string(CP_TEST_BINARY_DIR) + "/half_level.wav";
    WriteWav16(path, 24000, 1, std::vector<std::int16_t>(2400, 16384));
    std::string error;
    const auto clip = WavLoader::Load(path, 48000, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 48000);
    // 2400 frames at 24000 Hz last 0.1 s, which is 4800 frames at 48000 Hz. The margin of 64
    // allows for the resampler's ends.
    EXPECT_NEAR(static_cast<double>(clip->FrameCount()), 4800.0, 64.0);
    // 16384 / 32768 = 0.5. The middle frame is read because resampling can bend the level near the
    // ends.
    EXPECT_NEAR(clip->Sample(clip->FrameCount() / 2, 0), 0.5f, 0.01f);
    EXPECT_EQ(clip->Name(), "half_level");
}

TEST(WavLoader, KeepsStereo) {
    const std::string path = std::string(CP_TEST_BINARY_DIR) + "/stereo.wav";
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 480; ++i) {
        // 8192 / 32768 = 0.25. With opposite signs, swapped channels would show as wrong signs and
        // a mix-down to mono as 0.
        samples.push_back(8192);
        samples.push_back(-8192);
    }
    WriteWav16(path, 48000, 2, samples);
    const auto clip = WavLoader::Load(path, 48000);
    ASSERT_EQ(clip->Channels(), 2);
    EXPECT_NEAR(clip->Sample(100, 0), 0.25f, 0.01f);
    EXPECT_NEAR(clip->Sample(100, 1), -0.25f, 0.01f);
}

TEST(WavLoader, AMissingFileGivesASilentClipAndNamesThePath) {
    std::string error;
    const auto clip = WavLoader::Load("/nonexistent/sounds/horn.wav", 48000, &error);
    ASSERT_NE(clip, nullptr);
    // Has to be checked by itself, since all_of is true for an empty clip.
    EXPECT_GT(clip->FrameCount(), 0u);
    EXPECT_TRUE(std::all_of(clip->Samples().begin(), clip->Samples().end(), [](float s) { return s == 0.0f; }));
    EXPECT_NE(error.find("/nonexistent/sounds/horn.wav"), std::string::npos) << error;
}

TEST(WavLoader, AFileThatIsNotAWavIsRefusedTheSameWay) {
    const std::string path = std::string(CP_TEST_BINARY_DIR) + "/not_a_wav.wav";
    std::ofstream(path) << "hello";
    std::string error;
    const auto clip = WavLoader::Load(path, 48000, &error);
    EXPECT_FALSE(error.empty());
    EXPECT_GT(clip->FrameCount(), 0u);
}

struct SynthCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case list must not capture anything.
    std::shared_ptr<const AudioClip> (*make)();
    double minSeconds;
};

class SynthesisedClip : public ::testing::TestWithParam<SynthCase> {};

TEST_P(SynthesisedClip, IsAudibleBoundedAndRepeatable) {
    const auto clip = GetParam().make();
    const auto again = GetParam().make();
    EXPECT_GE(clip->LengthSeconds(), GetParam().minSeconds);
    float peak = 0.0f;
    for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(peak, 1.0f);
    // Compares the floats exactly, so a generator that uses noise must produce the same noise on
    // each call.
    EXPECT_EQ(clip->Samples(), again->Samples());
}

INSTANTIATE_TEST_SUITE_P(
    Clips, SynthesisedClip,
    ::testing::Values(SynthCase{"EngineHum", [] { return ClipSynth::EngineHum(48000); }, 1.0},
                      SynthCase{"Click", [] { return ClipSynth::Click(48000); }, 0.005},
                      SynthCase{"Whoosh", [] { return ClipSynth::Whoosh(48000); }, 0.4},
                      SynthCase{"JingleWin", [] { return ClipSynth::Jingle(48000, true); }, 0.6},
                      SynthCase{"JingleLose", [] { return ClipSynth::Jingle(48000, false); }, 0.6},
                      SynthCase{"Boom", [] { return ClipSynth::Boom(48000); }, 0.5},
                      SynthCase{"MusicLoop", [] { return ClipSynth::MusicLoop(48000); }, 8.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynth, TheEngineHumLoopsWithoutAJump) {
    const auto hum = ClipSynth::EngineHum(48000);
    const float last = hum->Sample(hum->FrameCount() - 1, 0);
    const float first = hum->Sample(0, 0);
    const float second = hum->Sample(1, 0);
    // In a loop the last frame is followed by the first, so the step across the seam must match
    // the step after it. Steps of 0.020 and 0.025 pass, 0.020 and 0.040 do not.
    EXPECT_NEAR(first - last, second - first, 0.01f);
}

}  // namespace
}  // namespace engine::audio
