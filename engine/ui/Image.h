#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal: Start is left; vertical: Start is bottom.
enum class FillOrigin { Start, End };

// A coloured rectangle, optionally textured with an overlay image, optionally filled
// partly (progress bars).
class Image : public Graphic {
public:
    std::uint32_t ImageId() const { return imageId_; }
    void SetImageId(std::uint32_t id) { imageId_ = id; }
    // Asset name of the sprite, kept for inspection and for resolving later.
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // Radial fills start at this angle (degrees counter-clockwise from the right; 90 is the
    // top) and sweep clockwise unless told otherwise.
    float FillStartAngle() const { return fillStartAngle_; }
    void SetFillStartAngle(float degrees) { fillStartAngle_ = degrees; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void AppendDraw(DrawContext& context) override;

private:
    UiDrawCommand MakeCommand(const DrawContext& context) const;
    void AppendRadial(DrawContext& context, const Rect& rect) const;

private:
    std::uint32_t imageId_ = 0;
    std::string spriteName_;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1.0f;
    float fillStartAngle_ = 90.0f;
    bool fillClockwise_ = true;
};

}  // namespace engine::ui
