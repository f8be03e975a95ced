#pragma once

#include <string>
#include <vector>

#include "engine/render/Lighting.h"

namespace engine::render {

struct QualityLevel {
    std::string name{};
    ShadowQuality shadows = ShadowQuality::HardOnly;
    int shadowMapSize = 2048;  // pixels per side
    float particleRateScale = 1.0f;
    // Multisample anti-aliasing samples (0 off); fewer when the context offers fewer.
    int msaaSamples = 4;
    // The same on a software rasteriser (llvmpipe), where every sample costs a shading
    // pass of its own: Medium stays fast there and only High pays for smooth edges.
    int softwareMsaaSamples = 4;
    // Lighting in linear space written out as sRGB, a hemisphere ambient, distance fog and
    // a gradient sky; off, the clear colour fills the background and colours mix as given.
    bool gammaCorrect = true;
    bool fog = true;
    bool skyGradient = true;
    // Lighting worked out per fragment; off, per vertex (the same on flat-shaded models but
    // for the shape of highlights). The software value stands in on llvmpipe, where the
    // per-fragment lighting is most of a frame's cost.
    bool pixelLighting = true;
    bool softwarePixelLighting = true;
};

// Named quality levels. Choosing a level resets the shadow quality to the level's own, as
// the settings screen expects (it applies its shadow choice again afterwards).
class QualitySettings {
public:
    QualitySettings()
        : levels_{{"Low", ShadowQuality::None, 1024, 0.5f, 0, 0, false, false, false, false, false},
                  {"Medium", ShadowQuality::HardOnly, 2048, 1.0f, 4, 0, true, true, true, true, false},
                  {"High", ShadowQuality::All, 2048, 1.0f, 4, 4, true, true, true, true, true}} {
        SetLevel(1);
    }
    explicit QualitySettings(std::vector<QualityLevel> levels) : levels_(std::move(levels)) {
        if (levels_.empty()) levels_.push_back({"Default", ShadowQuality::HardOnly, 2048, 1.0f});
        SetLevel(0);
    }

    const std::vector<QualityLevel>& Levels() const { return levels_; }
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    int Level() const { return level_; }
    const QualityLevel& Current() const { return levels_[static_cast<std::size_t>(level_)]; }
    // Clamped to the existing levels.
    void SetLevel(int level) {
        level_ = level < 0 ? 0 : (level >= LevelCount() ? LevelCount() - 1 : level);
        shadows_ = Current().shadows;
    }
    ShadowQuality Shadows() const { return shadows_; }
    void SetShadows(ShadowQuality quality) { shadows_ = quality; }

private:
    std::vector<QualityLevel> levels_;
    int level_ = 0;
    ShadowQuality shadows_ = ShadowQuality::HardOnly;
};

}  // namespace engine::render
