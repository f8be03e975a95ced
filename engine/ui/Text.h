#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A UTF-8 label (Latin and Cyrillic) laid out in its element's rectangle. Glyphs are made
// by the painter from the font at fontSize x the canvas scale factor.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Canvas units (pixels at scale factor 1).
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size > 1.0f ? size : 1.0f; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Best fit: the painter picks the largest size in [min, max] that fits the box.
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);
    float BestFitMin() const { return bestFitMin_; }
    float BestFitMax() const { return bestFitMax_; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }

    void AppendDraw(DrawContext& context) override;

private:
    std::string text_;
    float fontSize_ = 24.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    float bestFitMin_ = 10.0f;
    float bestFitMax_ = 40.0f;
    bool bold_ = false;
};

}  // namespace engine::ui
