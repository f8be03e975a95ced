#pragma once

namespace engine::audio {

// Music and Effects both feed Master.
enum class MixerGroup { Master = 0, Music = 1, Effects = 2 };
inline constexpr int kMixerGroupCount = 3;

}  // namespace engine::audio
